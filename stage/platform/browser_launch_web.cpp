#include <emscripten.h>

#include "stage/core/log.h"
#include "stage/platform/browser_launch.h"

namespace stage {

// A new tab, without a way back into the game's page.
void LaunchBrowser(const std::string& address) {
    int opened = EM_ASM_INT({
        if (typeof window !== 'object') return 0;
        return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0;
    }, address.c_str());
    if (!opened) Log::Warning("OpenURL: the browser did not open '" + address + "'");
}

}  // namespace stage
