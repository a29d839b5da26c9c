#include <emscripten.h>

#include "stage/store/store_sync.h"

namespace stage {

// The page (web/pre.js) copies the store's folder to IndexedDB, one copy at a time, the
// last write always included.
void SettingsFileWritten(const std::string&) {
    EM_ASM({
        if (Module.wandlightSyncStore) Module.wandlightSyncStore();
    });
}

}  // namespace stage
