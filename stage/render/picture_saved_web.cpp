#include <emscripten.h>

#include "stage/render/picture_saved.h"

namespace stage {

// The page (web/pre.js) offers the file as a download under its own name.
void PictureSaved(const std::string& path) {
    EM_ASM({
        if (Module.wandlightDownload) Module.wandlightDownload(UTF8ToString($0));
    }, path.c_str());
}

}  // namespace stage
