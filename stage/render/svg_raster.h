#pragma once
// SVG rasterizing and PNG files. The build bakes content SVGs to PNG with these, and the
// runtime reads and writes PNGs (textures, screenshots) through the same image type.
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Straight (not premultiplied) RGBA8, rows top to bottom, no padding between rows.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Pixel (x, y) as 4 bytes R, G, B, A; no bounds check.
    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    uint8_t* Pixel(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
};

// The SVG's own size in whole pixels (its width/height, else its viewBox), rounded up.
bool SvgPixelSize(const std::string& path, int& width, int& height);
// Rasterizes at the SVG's own pixel size times `scale` (rounded up, at least 1 pixel).
bool RasterizeSvgFile(const std::string& path, float scale, RasterImage& out);
// Rasterizes fitted into width x height (the SVG's aspect ratio rules apply).
bool RasterizeSvgFile(const std::string& path, int width, int height, RasterImage& out);

bool WritePng(const std::string& path, const RasterImage& image);
bool ReadPng(const std::string& path, RasterImage& out);

}  // namespace stage
