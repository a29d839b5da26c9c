#pragma once
// Internal to stage: our own reader of the PNGs that the art baker and screenshots write
// (8-bit RGBA, not interlaced), with whole-buffer inflating. When the file carries a strip
// index (see png_codec.cpp), its strips inflate independently, as parts run in parallel.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/render/art_workers.h"

namespace stage {

struct RasterImage;

// The chunk that lists where each strip of rows starts in the compressed stream.
inline constexpr char kStripChunk[5] = "wlSt";

enum class PngRead { Done, Unsupported, Failed };

// A size within the content limits ("" when it is; else why not).
std::string CheckImageSize(uint64_t width, uint64_t height);
// "" when `compressed` bytes of deflate data can hold a width x height picture of
// `bitsPerPixel` (deflate makes at most 1032 bytes of one); else why not.
std::string CheckImageData(uint64_t compressed, uint64_t width, uint64_t height,
                           int bitsPerPixel = 32);

// Decodes a whole PNG file held in `file`. Unsupported: a kind of PNG this reader leaves to
// libpng (other colour types and depths, interlacing, colour-space chunks); Failed: the
// file is damaged (`error` says how).
PngRead ReadOwnPng(const std::vector<uint8_t>& file, RasterImage& out, std::string& error,
                   const PartRunner& run);
// The same into the memory that `destination` gives for the size read from the header
// (width x height x 4 bytes; null refuses that size). On failure the memory holds garbage.
// `rowsDone(y0, y1)`, when given, is called (on the part's thread) for rows that are final
// and no longer read by the decoder, so they may be changed while still in cache; after a
// success every row has been handed over.
PngRead ReadOwnPngInto(const std::vector<uint8_t>& file,
                       const std::function<uint8_t*(int width, int height)>& destination,
                       std::string& error, const PartRunner& run,
                       const std::function<void(int y0, int y1)>& rowsDone = {});

}  // namespace stage
