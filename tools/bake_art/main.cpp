// bake_art: rasterizes one SVG to a PNG. Usage: bake_art <input.svg> <output.png> [scale]
// The scale multiplies the SVG's own pixel size (default 1).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "stage/core/log.h"
#include "stage/render/svg_raster.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <input.svg> <output.png> [scale]\n", argv[0]);
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    float scale = 1.0f;
    if (argc == 4) {
        char* end = nullptr;
        scale = std::strtof(argv[3], &end);
        if (end == argv[3] || *end != '\0' || !(scale > 0.0f)) {
            stage::Log::Error(std::string("bake_art: bad scale '") + argv[3] + "'");
            return 2;
        }
    }
    stage::RasterImage image;
    if (!stage::RasterizeSvgFile(input, scale, image)) return 1;

    const std::filesystem::path parent = std::filesystem::path(output).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            stage::Log::Error("bake_art: cannot create folder '" + parent.string() +
                              "': " + ec.message());
            return 1;
        }
    }
    // Write to a temporary name and rename, so an interrupted bake never leaves a
    // half-written PNG that looks up to date.
    const std::string temp = output + ".part";
    if (!stage::WritePng(temp, image)) return 1;
    std::error_code ec;
    std::filesystem::rename(temp, output, ec);
    if (ec) {
        stage::Log::Error("bake_art: cannot move '" + temp + "' to '" + output +
                          "': " + ec.message());
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}
