#include "stage/platform/browser_launch.h"

#include <unistd.h>

#include "stage/core/log.h"

namespace stage {

void LaunchBrowser(const std::string& address) {
    pid_t pid = fork();
    if (pid == 0) {
        // No shell: the address is a single argument.
        execlp("xdg-open", "xdg-open", address.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) Log::Error("OpenURL: could not start xdg-open");
}

}  // namespace stage
