/*
 * Open() passes the path to the test opener when one is set, otherwise to Spawn(), and logs a
 * failure of either. Spawn() forks twice, waits only for the short-lived middle process, then
 * reads the pipe to learn whether the grandchild's exec worked. Success means that xdg-open
 * started, not that it managed to open the path.
 */
#include "stage/platform/desktop_open.h"

#include <sys/wait.h>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "stage/core/log.h"

namespace stage::DesktopOpen {
namespace {

std::function<bool(const std::string&)>& Override() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool Spawn(const std::string& path) {
    // The grandchild reports a failed exec through a close-on-exec pipe: a successful exec
    // closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    // Twice forked, so the opener is no child of ours to reap later.
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()),
                                  nullptr};
            execvp("xdg-open", argv);
            int error = errno;
            ssize_t written = write(report[1], &error, sizeof error);
            (void)written;
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent's own write end must go, or the read below would never see end of file and would
    // block after a successful exec.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            close(report[0]);
            return false;
        }
    }
    int execError = 0;
    ssize_t got;
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        Log::Error("desktop: xdg-open cannot run (errno " + std::to_string(execError) + ")");
        return false;
    }
    // The pipe also stays empty when the second fork failed; the middle process then exited with
    // 1, which makes this false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool Open(const std::string& path) {
    bool started = Override() ? Override()(path) : Spawn(path);
    if (!started) Log::Error("desktop: cannot open '" + path + "'");
    return started;
}

void SetOpenerForTests(std::function<bool(const std::string&)> opener) {
    Override() = std::move(opener);
}

}  // namespace stage::DesktopOpen
