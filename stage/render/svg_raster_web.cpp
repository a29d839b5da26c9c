// The browser build carries baked art only (there is no librsvg in it): SVG files are
// refused with an error line, and the caller falls back as for an unreadable file.
#include "stage/core/log.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {
bool Refuse(const std::string& path) {
    Log::Error("svg_raster: cannot load SVG '" + path +
               "': the browser build draws baked PNG art only");
    return false;
}
}  // namespace

bool SvgPixelSize(const std::string& path, int&, int&) {
    return Refuse(path);
}

bool RasterizeSvgFile(const std::string& path, float, RasterImage&) {
    return Refuse(path);
}

bool RasterizeSvgFile(const std::string& path, int, int, RasterImage&) {
    return Refuse(path);
}

}  // namespace stage
