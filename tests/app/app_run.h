#pragma once
// Runs the wandlight executable (or any shell command) as a child process and collects how
// it ended and what it printed (stdout and stderr together).
#include <string>

namespace wl::testing {

struct Outcome {
    bool exited = false;  // false: killed by a signal (an abort, a sanitizer, a time-out)
    int code = -1;
    std::string output;
};

// A shell command line, as it is.
Outcome RunShell(const std::string& command);
// The executable with `args`, reading `content` (WANDLIGHT_CONTENT), on SDL's dummy
// drivers, so it needs no display or sound device; `wrapper` goes before the executable
// (e.g. a prlimit).
Outcome RunApp(const std::string& content, const std::string& args,
               const std::string& wrapper = "");

}  // namespace wl::testing
