/*
 * Turns an RGBA image into PNG bytes and writes them to disk. EncodePng filters the rows into one
 * buffer, compresses that in one zlib call and wraps the result in a single IDAT chunk;
 * WritePngFile encodes before it opens the file, so a rejected image leaves an existing file
 * alone.
 */
#include "stage/render/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "stage/render/svg_raster.h"

namespace stage {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// Length, type, data and the CRC of type and data.
void Chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    Put32(out, uint32_t(size));
    // An offset rather than a pointer, since the inserts below may move the buffer.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, uint32_t(crc32(0, out.data() + start, uInt(size + 4))));
}

}  // namespace

bool EncodePng(const RasterImage& image, std::vector<uint8_t>& out, int level) {
    const size_t w = size_t(image.width), h = size_t(image.height);
    if (image.Empty() || image.rgba.size() != w * h * 4) return false;
    const size_t stride = w * 4 + 1;
    std::vector<uint8_t> rows(stride * h);
    for (size_t y = 0; y < h; ++y) {
        uint8_t* dst = &rows[y * stride];
        const uint8_t* src = &image.rgba[y * w * 4];
        dst[0] = 1;  // filter "Sub": each byte minus the same channel of the pixel on its left
        // The first pixel has no left neighbour and stays as it is. Later bytes wrap: 7 after 10
        // is stored as 253, and adding 10 modulo 256 gives 7 back.
        std::memcpy(dst + 1, src, 4);
        for (size_t i = 4; i < w * 4; ++i) dst[1 + i] = uint8_t(src[i] - src[i - 4]);
    }
    // `packed` goes in as the buffer's capacity and comes back as the compressed length, so `idat`
    // can stay longer than its contents.
    uLongf packed = compressBound(uLong(rows.size()));
    std::vector<uint8_t> idat(packed);
    if (compress2(idat.data(), &packed, rows.data(), uLong(rows.size()), level) != Z_OK)
        return false;

    out.clear();
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature, signature + 8);
    uint8_t ihdr[13];
    for (int k = 0; k < 4; ++k) {
        ihdr[k] = uint8_t(w >> (24 - 8 * k));
        ihdr[4 + k] = uint8_t(h >> (24 - 8 * k));
    }
    ihdr[8] = 8;   // bits per channel
    ihdr[9] = 6;   // RGBA
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filtering
    ihdr[12] = 0;  // not interlaced
    Chunk(out, "IHDR", ihdr, sizeof ihdr);
    Chunk(out, "IDAT", idat.data(), packed);
    Chunk(out, "IEND", nullptr, 0);
    return true;
}

std::string WritePngFile(const std::string& path, const RasterImage& image) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) return "image is empty or its pixel buffer has the wrong size";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that it runs even after a short write; it also flushes
    // buffered bytes, which can fail on its own.
    ok = std::fclose(f) == 0 && ok;
    return ok ? "" : std::strerror(errno);
}

}  // namespace stage
