/*
 * Loads librsvg at run time and fills a table of function pointers, all or nothing: callers get a
 * complete table or null.
 */
#include "stage/render/svg_library.h"

#include <dlfcn.h>

#include <string>

#include "stage/core/log.h"

namespace stage {
namespace {

constexpr const char* kSoname = "librsvg-2.so.2";

// Looks every call up in librsvg and what it depends on (cairo, GLib); null if any is missing.
const SvgLibrary* Open() {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols out of global lookup.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("svg_raster: cannot open ") + kSoname + ": " +
                   (why ? why : "unknown error") + "; SVG art cannot be rasterized");
        return nullptr;
    }
    static SvgLibrary library;
    std::string missing;
#define STAGE_SVG_LOOKUP(name)                                                     \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    if (!library.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
    // Expands to one lookup per listed name, gathering the missing ones so a single log line names
    // them all.
    STAGE_SVG_FUNCTIONS(STAGE_SVG_LOOKUP)
#undef STAGE_SVG_LOOKUP
    if (!missing.empty()) {
        Log::Error(std::string("svg_raster: ") + kSoname + " lacks " + missing +
                   "; SVG art cannot be rasterized");
        return nullptr;
    }
    return &library;
}

}  // namespace

const SvgLibrary* SvgLibrary::Get() {
    // The static is initialised once, even with several threads calling, and a null result is
    // remembered too: a failed open is not retried.
    static const SvgLibrary* library = Open();
    return library;
}

}  // namespace stage
