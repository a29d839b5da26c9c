/*
 * Hands a command line to the shell, gathers its merged output until the pipe closes and turns the
 * wait status into an Outcome; the app launcher only builds such a line.
 */
#include "tests/app/app_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace wl::testing {

Outcome RunShell(const std::string& command) {
    Outcome run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exited = WIFEXITED(status);
    // WEXITSTATUS means something only after a normal exit, so a signal leaves -1.
    run.code = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}

Outcome RunApp(const std::string& content, const std::string& args, const std::string& wrapper) {
    return RunShell("WANDLIGHT_CONTENT='" + content + "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " +
                    wrapper + " '" WANDLIGHT_APP "' " + args);
}

}  // namespace wl::testing
