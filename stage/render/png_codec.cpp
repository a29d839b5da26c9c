#include "stage/render/png_codec.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "stage/core/log.h"
#include "stage/render/png_reader.h"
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

// Rows per strip: each strip's compressed data starts at a flush point, so a reader can
// inflate strips in parallel (the index of where they start is a chunk of its own).
constexpr size_t kStripRows = 64;

bool SizeOk(uint64_t w, uint64_t h, std::string& error) {
    error = CheckImageSize(w, h);
    return error.empty();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot read PNG: ") + std::strerror(errno);
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (!ok) error = "cannot read PNG: read error";
    return ok;
}

// Any PNG through libpng's simplified reader, as 8-bit RGBA.
bool DecodeWithLibpng(const std::vector<uint8_t>& file, RasterImage& out, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        error = std::string("cannot read PNG: ") + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // No PNG has less than a bit a pixel: a huge size in a small file is refused unread.
    if (SizeOk(png.width, png.height, error))
        error = CheckImageData(file.size(), png.width, png.height, 1);
    if (!error.empty()) {
        error = "cannot read PNG: " + error;
        png_image_free(&png);
        return false;
    }
    out.width = int(png.width);
    out.height = int(png.height);
    out.rgba.resize(size_t(png.width) * png.height * 4);
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("cannot decode PNG: ") + png.message;
        png_image_free(&png);
        out = RasterImage{};
        return false;
    }
    return true;
}

}  // namespace

bool EncodePng(const RasterImage& image, std::vector<uint8_t>& out, int level,
               const PartRunner& run) {
    const size_t w = size_t(image.width), h = size_t(image.height);
    if (image.Empty() || image.rgba.size() != w * h * 4) return false;
    // Each strip of rows is deflated on its own (raw deflate, ending at a flush point, the
    // last one finishing the stream), so strips compress in parallel; their concatenation
    // behind the zlib header, with the checksum of the whole, is one zlib stream.
    const size_t stripCount = (h + kStripRows - 1) / kStripRows;
    struct Strip {
        std::vector<uint8_t> bytes;
        uLong adler = 1;
        size_t raw = 0;
        bool ok = false;
    };
    std::vector<Strip> parts(stripCount);
    auto encodeStrip = [&](int k) {
        Strip& s = parts[size_t(k)];
        const size_t y0 = size_t(k) * kStripRows, y1 = std::min(h, y0 + kStripRows);
        z_stream z{};
        if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        std::vector<uint8_t> row(w * 4 + 1);
        uint8_t chunk[1 << 16];
        bool ok = true;
        for (size_t y = y0; y < y1 && ok; ++y) {
            const uint8_t* __restrict src = &image.rgba[y * w * 4];
            uint8_t* __restrict filtered = row.data() + 1;
            row[0] = 1;  // filter "Sub": each byte minus the same channel of the pixel on its left
            std::memcpy(filtered, src, 4);
            for (size_t i = 4; i < w * 4; ++i) filtered[i] = uint8_t(src[i] - src[i - 4]);
            s.adler = libdeflate_adler32(uint32_t(s.adler), row.data(), row.size());
            s.raw += row.size();
            z.next_in = row.data();
            z.avail_in = uInt(row.size());
            const bool end = y + 1 == y1;
            const int flush = !end ? Z_NO_FLUSH : y1 == h ? Z_FINISH : Z_FULL_FLUSH;
            int r = Z_OK;
            do {  // until the input is taken (and, at the end, the stream is finished)
                z.next_out = chunk;
                z.avail_out = sizeof chunk;
                r = deflate(&z, flush);
                ok = r != Z_STREAM_ERROR && !(flush == Z_FINISH && r == Z_BUF_ERROR);
                s.bytes.insert(s.bytes.end(), chunk, chunk + (sizeof chunk - z.avail_out));
            } while (ok && r != Z_BUF_ERROR &&
                     (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END)));
        }
        deflateEnd(&z);
        s.ok = ok;
    };
    if (run && stripCount > 1)
        run(int(stripCount), encodeStrip);
    else
        for (size_t k = 0; k < stripCount; ++k) encodeStrip(int(k));
    // zlib's header for a 32K window at the given level, then the strips and the checksum.
    const int levelFlag = level == 0 || level == 1 ? 0
                          : level >= 2 && level < 6 ? 1
                          : level == 6 || level < 0 ? 2
                                                    : 3;
    unsigned header = 0x7800u | unsigned(levelFlag) << 6;
    header += (31 - header % 31) % 31;
    std::vector<uint8_t> idat = {uint8_t(header >> 8), uint8_t(header)};
    std::vector<uint8_t> strips;  // rows per strip, then where each strip starts
    Put32(strips, uint32_t(kStripRows));
    uLong adler = 1;
    for (const Strip& s : parts) {
        if (!s.ok) return false;
        Put32(strips, uint32_t(idat.size()));
        idat.insert(idat.end(), s.bytes.begin(), s.bytes.end());
        adler = adler32_combine(adler, s.adler, z_off_t(s.raw));
    }
    Put32(idat, uint32_t(adler));
    const size_t packed = idat.size();

    // Signature, then four chunks of 12 bytes each around their data.
    out.clear();
    out.reserve(8 + 4 * 12 + 13 + strips.size() + packed);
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
    Chunk(out, kStripChunk, strips.data(), strips.size());
    Chunk(out, "IDAT", idat.data(), packed);
    Chunk(out, "IEND", nullptr, 0);
    return true;
}

std::string WritePngFile(const std::string& path, const RasterImage& image,
                         const PartRunner& run) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes, 1, run)) return "image is empty or its pixel buffer has the wrong size";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? "" : std::strerror(errno);
}

bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
    uint8_t head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot read PNG: ") + std::strerror(errno);
        return false;
    }
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    // The file's length bounds its image data: a huge size in a small file is refused here,
    // before memory for its pixels is made.
    const long length = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    static const uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!read || std::memcmp(head, kStart, sizeof kStart) != 0) {
        error = "cannot read PNG: not a PNG file";
        return false;
    }
    auto get = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    if (!SizeOk(get(16), get(20), error)) return false;
    error = length < 0 ? "read error" : CheckImageData(uint64_t(length), get(16), get(20));
    if (!error.empty()) {
        error = "cannot read PNG: " + error;
        return false;
    }
    width = int(get(16));
    height = int(get(20));
    return true;
}

bool DecodePngFileInto(const std::string& path, int width, int height, uint8_t* dst,
                       std::string& error, const PartRunner& run,
                       const std::function<void(int, int)>& rowsDone) {
    std::vector<uint8_t> file;
    if (!ReadFile(path, file, error)) return false;
    auto into = [&](int w, int h) { return w == width && h == height ? dst : nullptr; };
    switch (ReadOwnPngInto(file, into, error, run, rowsDone)) {
        case PngRead::Done:
            return true;
        case PngRead::Failed:
            return false;
        case PngRead::Unsupported:
            break;
    }
    RasterImage img;
    if (!DecodeWithLibpng(file, img, error)) return false;
    if (!into(img.width, img.height)) {
        error = "the picture is " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                ", not the size expected";
        return false;
    }
    std::memcpy(dst, img.rgba.data(), img.rgba.size());
    if (rowsDone) ForRowBands(height, run, rowsDone);
    return true;
}

bool DecodePngFile(const std::string& path, RasterImage& out, std::string& error,
                   const PartRunner& run) {
    std::vector<uint8_t> file;
    if (!ReadFile(path, file, error)) return false;
    switch (ReadOwnPng(file, out, error, run)) {
        case PngRead::Done:
            return true;
        case PngRead::Failed:
            return false;
        case PngRead::Unsupported:
            break;
    }
    return DecodeWithLibpng(file, out, error);
}

bool WritePng(const std::string& path, const RasterImage& image) {
    const std::string error = WritePngFile(path, image);
    if (!error.empty()) Log::Error("svg_raster: cannot write PNG '" + path + "': " + error);
    return error.empty();
}

bool ReadPng(const std::string& path, RasterImage& out) {
    std::string error;
    if (DecodePngFile(path, out, error)) return true;
    Log::Error("svg_raster: " + error + " '" + path + "'");
    return false;
}

}  // namespace stage
