#pragma once
// Internal to stage: PNG files. Encoding tuned for speed (each row filtered by its left
// neighbour, fast deflate, strips that inflate independently), for screenshots and baked
// art; decoding straight into RGBA.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/render/png_reader.h"

namespace stage {

struct RasterImage;

// The image as PNG bytes (8-bit RGBA); false when the image is empty or inconsistent.
// `level` is zlib's: 1 fastest, 9 smallest.
// With `run`, strips of rows are compressed as its parts.
bool EncodePng(const RasterImage& image, std::vector<uint8_t>& out, int level = 1,
               const PartRunner& run = {});
// Encodes and writes the file; "" when written, else what went wrong. Logs nothing, so
// any thread may call it.
std::string WritePngFile(const std::string& path, const RasterImage& image,
                         const PartRunner& run = {});
// Reads a PNG as 8-bit RGBA (any PNG colour type); false with the reason in `error`. Logs
// nothing, so any thread may call it. With `run`, strips of our own PNGs decode as parts.
bool DecodePngFile(const std::string& path, RasterImage& out, std::string& error,
                   const PartRunner& run = {});
// Like DecodePngFile, into `dst` (width x height x 4 bytes); false, with nothing promised of
// `dst`, when the file does not hold a picture of that size. Rows are handed to `rowsDone`
// as they become final (see ReadOwnPngInto).
bool DecodePngFileInto(const std::string& path, int width, int height, uint8_t* dst,
                       std::string& error, const PartRunner& run = {},
                       const std::function<void(int y0, int y1)>& rowsDone = {});
// The size from the PNG's header alone (no pixels read); false with the reason in `error`.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error);

}  // namespace stage
