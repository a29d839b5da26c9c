#include "stage/platform/desktop_open.h"

#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

#include "stage/core/log.h"

namespace stage::DesktopOpen {
namespace {

std::function<bool(const std::string&)>& Override() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool Spawn(const std::string& path) {
    // Twice forked, so the opener is no child of ours to reap later.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()),
                                  nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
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
