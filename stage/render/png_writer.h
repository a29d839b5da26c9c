#pragma once
// Internal to stage: PNG encoding tuned for speed (each row filtered by its left
// neighbour, fast deflate). Screenshots and baked art are written with it.
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

struct RasterImage;

// The image as PNG bytes (8-bit RGBA); false when the image is empty or inconsistent.
// `level` is zlib's: 1 fastest, 9 smallest.
bool EncodePng(const RasterImage& image, std::vector<uint8_t>& out, int level = 1);
// Encodes and writes the file; "" when written, else what went wrong. Logs nothing, so
// any thread may call it.
std::string WritePngFile(const std::string& path, const RasterImage& image);

}  // namespace stage
