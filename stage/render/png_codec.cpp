#include "stage/render/png_codec.h"

#include <png.h>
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
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, uint32_t(crc32(0, out.data() + start, uInt(size + 4))));
}

}  // namespace

bool EncodePng(const RasterImage& image, std::vector<uint8_t>& out, int level) {
    const size_t w = size_t(image.width), h = size_t(image.height);
    if (image.Empty() || image.rgba.size() != w * h * 4) return false;
    // Rows are filtered one at a time and streamed through deflate: no copy of the image.
    std::vector<uint8_t> idat;
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) return false;
    std::vector<uint8_t> row(w * 4 + 1);
    uint8_t chunk[1 << 16];
    bool ok = true;
    for (size_t y = 0; y <= h && ok; ++y) {
        const bool last = y == h;
        if (!last) {
            const uint8_t* src = &image.rgba[y * w * 4];
            row[0] = 1;  // filter "Sub": each byte minus the same channel of the pixel on its left
            std::memcpy(row.data() + 1, src, 4);
            for (size_t i = 4; i < w * 4; ++i) row[1 + i] = uint8_t(src[i] - src[i - 4]);
            z.next_in = row.data();
            z.avail_in = uInt(row.size());
        }
        int r = Z_OK;
        do {  // until the input is taken (and, at the end, the stream is finished)
            z.next_out = chunk;
            z.avail_out = sizeof chunk;
            r = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            ok = r != Z_STREAM_ERROR && !(last && r == Z_BUF_ERROR);
            idat.insert(idat.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        } while (ok && r != Z_BUF_ERROR && (z.avail_out == 0 || (last && r != Z_STREAM_END)));
    }
    deflateEnd(&z);
    if (!ok) return false;
    const size_t packed = idat.size();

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
    ok = std::fclose(f) == 0 && ok;
    return ok ? "" : std::strerror(errno);
}

bool DecodePngFile(const std::string& path, RasterImage& out, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = std::string("cannot read PNG: ") + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    const uint64_t pixels = uint64_t(png.width) * png.height;
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384 ||
        pixels > uint64_t(8192) * 8192) {
        error = "bad raster size " + std::to_string(png.width) + "x" + std::to_string(png.height);
        png_image_free(&png);
        return false;
    }
    out.width = int(png.width);
    out.height = int(png.height);
    out.rgba.resize(size_t(pixels) * 4);
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("cannot decode PNG: ") + png.message;
        png_image_free(&png);
        out = RasterImage{};
        return false;
    }
    return true;
}

}  // namespace stage
