/*
 * Decodes 8-bit RGBA, non-interlaced PNG files straight into memory the caller supplies, and hands
 * other kinds back as Unsupported. Parse checks the chunks and fills a Layout with the size, the
 * joined zlib stream and, when a consistent strip index is present, the strip offsets.
 * ReadOwnPngInto then asks for the destination and tries InflateStrips, where strips can run as
 * parallel parts; without an index, or when a strip fails, InflateWhole decodes the stream in one
 * go. Both paths undo the row filters through UnfilterRows, which needs the finished row above.
 */
#include "stage/render/png_reader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "stage/core/content_limits.h"
#include "stage/render/large_buffer.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Inflater {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Inflater() { libdeflate_free_decompressor(d); }
};

// What the chunks of a file say.
struct Layout {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> stream;  // IDAT data joined: the zlib stream
    uint32_t stripRows = 0;
    std::vector<uint32_t> strips;  // offset of each strip's deflate data in `stream`
};

bool Known(const uint8_t* type) {
    // Chunks that change no pixel of an 8-bit RGBA image read as sRGB.
    for (const char* t : {"tEXt", "zTXt", "iTXt", "tIME", "pHYs", "sRGB"})
        if (std::memcmp(type, t, 4) == 0) return true;
    return false;
}

PngRead Parse(const std::vector<uint8_t>& file, Layout& L, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "not a PNG file";
        return PngRead::Failed;
    }
    std::vector<uint8_t> stripChunk;
    bool header = false, end = false;
    for (size_t at = 8; !end;) {
        // `at` stays within the file, so the subtraction cannot wrap. 12 bytes is the smallest
        // chunk: length, type and CRC around no data.
        if (file.size() - at < 12) {
            error = "file ends inside a chunk";
            return PngRead::Failed;
        }
        const uint32_t size = Get32(&file[at]);
        const uint8_t* type = &file[at + 4];
        if (size > file.size() - at - 12) {
            error = "file ends inside a chunk";
            return PngRead::Failed;
        }
        const uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, size + 4) != Get32(data + size)) {
            error = "chunk " + std::string(reinterpret_cast<const char*>(type), 4) + " is damaged";
            return PngRead::Failed;
        }
        if (!header && std::memcmp(type, "IHDR", 4) != 0) {
            error = "no header";
            return PngRead::Failed;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || size != 13) {
                error = "bad header";
                return PngRead::Failed;
            }
            header = true;
            L.width = Get32(data);
            L.height = Get32(data + 4);
            // 8-bit RGBA, deflate, standard filters, not interlaced.
            if (data[8] != 8 || data[9] != 6 || data[10] || data[11] || data[12])
                return PngRead::Unsupported;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            L.stream.insert(L.stream.end(), data, data + size);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        } else if (std::memcmp(type, kStripChunk, 4) == 0) {
            // Kept raw until the loop ends: checking it needs the height and the full stream
            // length. A repeated chunk replaces the earlier one.
            stripChunk.assign(data, data + size);
        } else if (!Known(type)) {
            return PngRead::Unsupported;  // palette, transparency, colour space: libpng's job
        }
        at += size + 12;
    }
    // These run before a pixel buffer is allocated, so a small file cannot ask for a huge one by
    // its header alone.
    error = CheckImageSize(L.width, L.height);
    if (error.empty()) error = CheckImageData(L.stream.size(), L.width, L.height);
    if (!error.empty()) return PngRead::Failed;
    // The strip index: rows per strip, then each strip's offset; ignored unless consistent.
    if (stripChunk.size() >= 8 && stripChunk.size() % 4 == 0) {
        const uint32_t rows = Get32(stripChunk.data());
        const size_t n = stripChunk.size() / 4 - 1;
        // Rounded up for a short last strip: height 100 at 32 rows needs (100 + 31) / 32 = 4
        // offsets. If the 32-bit sum wraps, the quotient is 0, which cannot equal n, as n is at
        // least 1.
        bool ok = rows > 0 && n == (L.height + rows - 1) / rows;
        for (size_t k = 0; ok && k < n; ++k) {
            const uint32_t off = Get32(&stripChunk[4 + 4 * k]);
            // The first strip starts after the 2-byte zlib header, offsets must rise, and at least
            // one byte must remain before the 4-byte Adler-32 at the end. InflateStrips subtracts
            // these offsets without checking them again.
            ok = (k == 0 ? off == 2 : off > L.strips.back()) && size_t(off) + 4 < L.stream.size();
            L.strips.push_back(off);
        }
        if (ok)
            L.stripRows = rows;
        else
            L.strips.clear();
    }
    return PngRead::Done;
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the filter of one row of `n` bytes (4 per pixel); `up` is the row above (null: none).
bool Unfilter(uint8_t type, const uint8_t* in, const uint8_t* up, uint8_t* out, size_t n) {
    switch (type) {
        case 0:
            std::memcpy(out, in, n);
            return true;
        case 1: {  // four bytes at once, each added without carrying into the next
            uint32_t left = 0;
            for (size_t i = 0; i < n; i += 4) {
                uint32_t v;
                std::memcpy(&v, in + i, 4);
                // The low seven bits are added with room for their carry, and the top bits are put
                // in by XOR. For one byte, 0xf0 + 0x20: 0x70 + 0x20 = 0x90, XOR 0x80 gives 0x10,
                // the sum modulo 256.
                left = ((v & 0x7f7f7f7fu) + (left & 0x7f7f7f7fu)) ^ ((v ^ left) & 0x80808080u);
                std::memcpy(out + i, &left, 4);
            }
            return true;
        }
        case 2:
            for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i] + (up ? up[i] : 0));
            return true;
        case 3:
            for (size_t i = 0; i < n; ++i) {
                const int left = i >= 4 ? out[i - 4] : 0, above = up ? up[i] : 0;
                out[i] = uint8_t(in[i] + ((left + above) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                const int left = i >= 4 ? out[i - 4] : 0, above = up ? up[i] : 0;
                const int corner = up && i >= 4 ? up[i - 4] : 0;
                out[i] = uint8_t(in[i] + Paeth(left, above, corner));
            }
            return true;
        default:
            return false;
    }
}

// Where the decoded rows go: width x height RGBA pixels, rows top to bottom.
struct Target {
    uint8_t* data;
    size_t width;
    uint8_t* Row(uint32_t y) const { return data + size_t(y) * width * 4; }
};

// Unfilters `rows` filtered rows into the image from row `y`; `above` is the final row above
// `y` (null: none).
bool UnfilterRows(const uint8_t* filtered, uint32_t y, uint32_t rows, const Target& out,
                  const uint8_t* above) {
    const size_t n = out.width * 4;
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* in = filtered + r * (n + 1);
        // Filters refer to finished pixels, not filtered ones, so rows go top to bottom and the
        // previous one is read back from the output.
        const uint8_t* up = r > 0 ? out.Row(y + r - 1) : above;
        if (!Unfilter(in[0], in + 1, up, out.Row(y + r), n)) return false;
    }
    return true;
}

// Expects exactly one filter byte plus the pixels for each row: with a null size pointer
// libdeflate reports a stream that ends short as an error, so no row is left unfilled.
bool InflateWhole(const Layout& L, const Target& out) {
    std::vector<uint8_t> filtered(size_t(L.height) * (size_t(L.width) * 4 + 1));
    Inflater inf;
    if (!inf.d ||
        libdeflate_zlib_decompress(inf.d, L.stream.data(), L.stream.size(), filtered.data(),
                                   filtered.size(), nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    return UnfilterRows(filtered.data(), 0, L.height, out, nullptr);
}

// Each strip inflated and unfiltered as its own part, its rows then handed to `rowsDone`. A
// strip whose first row refers to the row above (a file from another encoder) is unfiltered
// after the rest, in order, from a copy of that row kept before it was handed over.
bool InflateStrips(const Layout& L, const Target& out, const PartRunner& run,
                   const std::function<void(int, int)>& rowsDone) {
    const int n = int(L.strips.size());
    const size_t rowBytes = size_t(L.width) * 4 + 1;
    std::vector<std::vector<uint8_t>> later(static_cast<size_t>(n));
    // char rather than bool: vector<bool> packs its elements into shared bits, which parts on
    // different threads could not set independently.
    std::vector<char> failed(size_t(n), 0);
    std::vector<uint8_t> lastRows(rowsDone ? size_t(n) * (rowBytes - 1) : 0);
    auto lastRow = [&](int k) { return &lastRows[size_t(k) * (rowBytes - 1)]; };
    auto finish = [&](int k, uint32_t y, uint32_t rows) {
        if (!rowsDone) return;
        // Copied before the call, because `rowsDone` may change the rows, while a postponed next
        // strip still needs the decoded pixels.
        std::memcpy(lastRow(k), out.Row(y + rows - 1), rowBytes - 1);
        rowsDone(int(y), int(y + rows));
    };
    auto above = [&](int k, uint32_t y) -> const uint8_t* {
        if (k == 0) return nullptr;
        return rowsDone ? lastRow(k - 1) : out.Row(y - 1);
    };
    auto part = [&](int k) {
        const uint32_t y = uint32_t(k) * L.stripRows;
        const uint32_t rows = std::min(L.stripRows, L.height - y);
        // A strip but the last ends at a flush point: an empty final block closes it.
        std::vector<uint8_t> in;
        const uint8_t* from = &L.stream[L.strips[size_t(k)]];
        // The last strip stops short of the 4-byte Adler-32; the others run up to the next offset.
        size_t size =
            (k + 1 < n ? L.strips[size_t(k) + 1] : L.stream.size() - 4) - L.strips[size_t(k)];
        // The decompressor reports success only after a final block, which an inner strip lacks;
        // the copy gives it one without touching the shared stream.
        if (k + 1 < n) {
            static const uint8_t kClose[5] = {0x01, 0x00, 0x00, 0xff, 0xff};
            in.assign(from, from + size);
            in.insert(in.end(), kClose, kClose + 5);
            from = in.data();
            size = in.size();
        }
        std::vector<uint8_t> filtered(rows * rowBytes);
        Inflater inf;
        if (!inf.d ||
            libdeflate_deflate_decompress(inf.d, from, size, filtered.data(), filtered.size(),
                                          nullptr) != LIBDEFLATE_SUCCESS) {
            failed[size_t(k)] = 1;
            return;
        }
        // Types 0 and 1 use nothing above the row. Higher ones wait, because strip k - 1 may still
        // be in progress on another thread. Strip 0 has no row above and goes straight on.
        if (k > 0 && filtered[0] >= 2) {
            later[size_t(k)] = std::move(filtered);
            return;
        }
        if (!UnfilterRows(filtered.data(), y, rows, out, nullptr))
            failed[size_t(k)] = 1;
        else
            finish(k, y, rows);
    };
    if (run)
        run(n, part);
    else
        for (int k = 0; k < n; ++k) part(k);
    // Relies on `run` returning after its parts are done. Going upwards in k ensures that strip k
    // - 1 is finished, and its last row kept, before strip k reads it.
    for (int k = 0; k < n; ++k) {
        if (failed[size_t(k)]) return false;
        if (later[size_t(k)].empty()) continue;
        const uint32_t y = uint32_t(k) * L.stripRows, rows = std::min(L.stripRows, L.height - y);
        if (!UnfilterRows(later[size_t(k)].data(), y, rows, out, above(k, y))) return false;
        finish(k, y, rows);
    }
    return true;
}

}  // namespace

std::string CheckImageSize(uint64_t width, uint64_t height) {
    if (width > 0 && height > 0 && width <= limits::kImageSide && height <= limits::kImageSide &&
        width * height <= limits::kImagePixels)
        return "";
    return "bad raster size " + std::to_string(width) + "x" + std::to_string(height);
}

std::string CheckImageData(uint64_t compressed, uint64_t width, uint64_t height, int bitsPerPixel) {
    // A 1000x1000 RGBA picture is 4,000,000 bytes, so it needs at least 3876 compressed bytes
    // (3876 * 1032 = 4,000,032). Adding 7 rounds a partly filled byte up.
    if ((width * height * uint64_t(bitsPerPixel) + 7) / 8 <= compressed * 1032) return "";
    return "too little image data for " + std::to_string(width) + "x" + std::to_string(height);
}

PngRead ReadOwnPng(const std::vector<uint8_t>& file, RasterImage& out, std::string& error,
                   const PartRunner& run) {
    const PngRead r = ReadOwnPngInto(
        file,
        [&](int w, int h) {
            out.width = w;
            out.height = h;
            AssignLarge(out.rgba, size_t(w) * size_t(h) * 4, uint8_t(0));
            return out.rgba.data();
        },
        error, run);
    // Unsupported comes from Parse alone, before `destination` runs, so `out` is then untouched; a
    // failure may leave it half filled, hence the reset.
    if (r == PngRead::Failed) out = RasterImage{};
    return r;
}

PngRead ReadOwnPngInto(const std::vector<uint8_t>& file,
                       const std::function<uint8_t*(int, int)>& destination, std::string& error,
                       const PartRunner& run, const std::function<void(int, int)>& rowsDone) {
    Layout L;
    const PngRead parsed = Parse(file, L, error);
    if (parsed != PngRead::Done) return parsed;
    uint8_t* dst = destination(int(L.width), int(L.height));
    if (!dst) {
        error = "the picture is " + std::to_string(L.width) + "x" + std::to_string(L.height) +
                ", not the size expected";
        return PngRead::Failed;
    }
    const Target out{dst, L.width};
    // Strips that fail to inflate leave the whole stream to decide (it is checked as a whole).
    if (!L.strips.empty() && InflateStrips(L, out, run, rowsDone)) return PngRead::Done;
    // Writes every row again, including those a failed strip run had already handed over;
    // `rowsDone` then gets the full height.
    if (InflateWhole(L, out)) {
        if (rowsDone) ForRowBands(int(L.height), run, rowsDone);
        return PngRead::Done;
    }
    error = "cannot decode PNG: compressed image data is damaged";
    return PngRead::Failed;
}

}  // namespace stage
