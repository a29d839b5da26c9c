// Our own PNG reader gives libpng's bytes for every baked PNG and for libpng's own files,
// decoding strips in parallel or not; a damaged file is refused, never read as wrong pixels.
#include "stage/render/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "stage/platform/paths.h"
#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// The peer: libpng's simplified reader.
bool LibpngDecode(const std::vector<uint8_t>& file, RasterImage& out) {
    // libpng wants this structure zeroed and its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return false;
    // Asking for RGBA makes libpng convert whatever the file holds, palette or grey included, to
    // four 8-bit channels, the layout our reader is compared in.
    png.format = PNG_FORMAT_RGBA;
    out.width = int(png.width);
    out.height = int(png.height);
    out.rgba.resize(size_t(png.width) * png.height * 4);
    // A row stride of 0 means rows packed without gaps. No background is needed because the alpha
    // channel is kept.
    return png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

std::vector<uint8_t> Slurp(const fs::path& p) {
    std::vector<uint8_t> bytes(fs::file_size(p));
    FILE* f = std::fopen(p.c_str(), "rb");
    // EXPECT, since ASSERT cannot be used in a function that returns a value. A failed read is
    // recorded and the bytes are still returned.
    EXPECT_TRUE(f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size());
    if (f) std::fclose(f);
    return bytes;
}

// The same size and seed give the same picture. Random bytes among slowly changing ones give the
// encoders both poorly and well compressible data.
RasterImage Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    RasterImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); ++i)
        img.rgba[i] = uint8_t(i % 5 == 0 ? rng() : (i / 97) ^ (i % 4));
    return img;
}

TEST(PngReader, EveryBakedPngReadsAsLibpngReadsIt) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(Paths::ArtDir())) {
        if (e.path().extension() != ".png") continue;
        const auto bytes = Slurp(e.path());
        RasterImage peer, serial, parts;
        std::string error;
        ASSERT_TRUE(LibpngDecode(bytes, peer)) << e.path();
        // An empty runner decodes in one go; ArtWorkers::ForEach lets the strips be decoded in
        // parallel. Both results must match libpng's.
        ASSERT_EQ(ReadOwnPng(bytes, serial, error, {}), PngRead::Done) << e.path() << error;
        ASSERT_EQ(ReadOwnPng(bytes, parts, error, ArtWorkers::ForEach), PngRead::Done) << error;
        EXPECT_EQ(serial.width, peer.width);
        EXPECT_EQ(serial.height, peer.height);
        EXPECT_TRUE(serial.rgba == peer.rgba) << e.path();
        EXPECT_TRUE(parts.rgba == peer.rgba) << e.path();
        ++files;
    }
    // Without this, an empty art directory would pass with nothing compared.
    EXPECT_GT(files, 100) << "the baked art is there";
}

// libpng chooses among all five row filters; its files carry no strip index.
TEST(PngReader, FilesWrittenByLibpngReadTheSame) {
    for (auto [w, h] : {std::pair{1, 1}, {5, 130}, {257, 65}}) {
        RasterImage img = Noise(w, h, unsigned(w * h));
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = png_uint_32(w);
        png.height = png_uint_32(h);
        png.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // This is a macro that takes `png` and `size` by name, hence no address signs. It only
        // measures; the call below writes and sets `size` to the bytes really used.
        ASSERT_TRUE(png_image_write_get_memory_size(png, size, 0, img.rgba.data(), 0, nullptr));
        std::vector<uint8_t> bytes(size);
        ASSERT_TRUE(
            png_image_write_to_memory(&png, bytes.data(), &size, 0, img.rgba.data(), 0, nullptr));
        bytes.resize(size);
        RasterImage back;
        std::string error;
        ASSERT_EQ(ReadOwnPng(bytes, back, error, ArtWorkers::ForEach), PngRead::Done) << error;
        EXPECT_TRUE(back.rgba == img.rgba) << w << "x" << h;
    }
}

// The chunk of `type` in `png`: where its data starts and its length.
std::pair<size_t, size_t> FindChunk(const std::vector<uint8_t>& png, const char* type) {
    // Starts after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, n of data and 4
    // of checksum, so the next one is n + 12 further on: IHDR at 8 has its data at 16 and, with 13
    // bytes of it, the next chunk begins at 33. A type that is not found gives {0, 0}.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t n = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 |
                         size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) return {at + 8, n};
        at += n + 12;
    }
    return {0, 0};
}

// Takes a pair as FindChunk returns it. The checksum covers type and data, so it starts 4 bytes
// before the data, and it is stored right after the data with its highest byte first.
void FixCrc(std::vector<uint8_t>& png, std::pair<size_t, size_t> chunk) {
    const uint32_t crc = uint32_t(crc32(0, &png[chunk.first - 4], uInt(chunk.second + 4)));
    for (int k = 0; k < 4; ++k) png[chunk.first + chunk.second + k] = uint8_t(crc >> (24 - 8 * k));
}

// Damage to the image data must end in a refusal, but damage to the strip index alone must not
// cost any pixels, because the image data still holds the whole picture without it.
TEST(PngReader, DamagedFilesAreRefusedOrReadRight) {
    const RasterImage img = Noise(300, 200, 7);  // four strips
    std::vector<uint8_t> good;
    ASSERT_TRUE(EncodePng(img, good));
    // The index must exist, or the cases below would take FindChunk's {0, 0} for its place and
    // change the start of the file.
    ASSERT_NE(FindChunk(good, kStripChunk).second, 0u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool readable;  // the pixels survive the damage
    };
    const Case cases[] = {
        {"cut short", [](auto& p) { p.resize(p.size() / 2); }, false},
        {"a byte of image data flipped",
         [](auto& p) { p[FindChunk(p, "IDAT").first + 100] ^= 0x40; }, false},
        {"image data changed, its checksum made to match",
         [](auto& p) {
             auto c = FindChunk(p, "IDAT");
             // With the chunk's checksum made right again, the change can be noticed only from the
             // compressed data itself, such as by zlib's own checksum at its end.
             p[c.first + c.second / 2] ^= 0x40;
             FixCrc(p, c);
         },
         false},
        {"strip index pointing elsewhere, its checksum made to match",
         [](auto& p) {
             auto c = FindChunk(p, kStripChunk);
             // The index is a 4-byte row count followed by one 4-byte offset per strip, so the
             // second offset is bytes 8 to 11. Byte 10 moves it by thousands while the first
             // strip's stays right.
             p[c.first + 10] ^= 0x11;  // the second strip's offset
             FixCrc(p, c);
         },
         true},
        {"strip index of the wrong length",
         [](auto& p) {
             auto c = FindChunk(p, kStripChunk);
             // The length's lowest byte lies 5 before the data. Four strips make 4 + 4 * 4 = 20
             // bytes, so this leaves 16 without a borrow, and the erase removes the last offset to
             // match.
             p[c.first - 5] -= 4;  // length field: one strip fewer
             p.erase(p.begin() + long(c.first + c.second - 4),
                     p.begin() + long(c.first + c.second));
             FixCrc(p, {c.first, c.second - 4});
         },
         true},
        {"strip offset that wraps around when added to, its checksum made to match",
         [](auto& p) {
             auto c = FindChunk(p, kStripChunk);
             // Makes the second offset 0xfffffffd, where adding 3 in 32 bits already gives 0, so a
             // bounds check on the sum alone would let it through.
             for (int k = 0; k < 4; ++k) p[c.first + 8 + k] = k < 3 ? 0xff : 0xfd;
             FixCrc(p, c);
         },
         true},
        {"not a PNG", [](auto& p) { p[1] = 'X'; }, false},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the damage does not add up.
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        RasterImage out;
        std::string error;
        const PngRead r = ReadOwnPng(bad, out, error, ArtWorkers::ForEach);
        if (c.readable) {
            ASSERT_EQ(r, PngRead::Done) << c.what << ": " << error;
            EXPECT_TRUE(out.rgba == img.rgba) << c.what;
        } else {
            EXPECT_EQ(r, PngRead::Failed) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
            EXPECT_TRUE(out.rgba.empty() || out.rgba != img.rgba) << c.what;
        }
    }
}

// Appends a whole chunk: length, type, data and checksum. `type` must have at least four
// characters, and `data` may be empty, as for IEND.
void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    for (int k = 0; k < 4; ++k) png.push_back(uint8_t(data.size() >> (24 - 8 * k)));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // Room for the checksum has to exist before FixCrc writes into it. The data's start is then
    // counted back from the new end.
    png.resize(png.size() + 4);
    FixCrc(png, {png.size() - 4 - data.size(), data.size()});
}

// A PNG whose strips of `stripRows` rows all use the Up filter, so every strip's first row
// refers to the row above: a striped file as another encoder might write it.
std::vector<uint8_t> UpFilteredStrips(const RasterImage& img, uint32_t stripRows) {
    const size_t n = size_t(img.width) * 4;
    std::vector<uint8_t> filtered;
    for (int y = 0; y < img.height; ++y) {
        // Filter type 2, Up: each byte is stored as its difference from the byte above, modulo
        // 256, with zeros above the first row. A 4 below a 250 is stored as 10. This filter byte
        // makes each row n + 1 long.
        filtered.push_back(2);
        for (size_t i = 0; i < n; ++i)
            filtered.push_back(uint8_t(img.rgba[y * n + i] - (y ? img.rgba[(y - 1) * n + i] : 0)));
    }
    z_stream z{};
    deflateInit(&z, 6);
    // Each strip gets a single deflate call, so the buffer must have room from the start for
    // everything, including the extra bytes of each flush.
    std::vector<uint8_t> stream(compressBound(uLong(filtered.size())) + 64 * img.height);
    z.next_out = stream.data();
    z.avail_out = uInt(stream.size());
    std::vector<uint8_t> index(4);
    for (int k = 0; k < 4; ++k) index[k] = uint8_t(stripRows >> (24 - 8 * k));
    for (uint32_t y = 0; y < uint32_t(img.height); y += stripRows) {
        // Read before the strip is compressed, total_out is where its data will begin. For the
        // first strip that is still 0, and the 2 steps over the header zlib is about to write.
        const uint32_t at = uint32_t(z.total_out) + (y == 0 ? 2 : 0);  // after zlib's header
        for (int k = 0; k < 4; ++k) index.push_back(uint8_t(at >> (24 - 8 * k)));
        const uint32_t rows = std::min<uint32_t>(stripRows, uint32_t(img.height) - y);
        z.next_in = &filtered[y * (n + 1)];
        z.avail_in = uInt(rows * (n + 1));
        // A full flush ends on a byte boundary and forgets earlier data, so the next strip can be
        // inflated on its own. The last strip finishes the stream instead. With 200 rows in strips
        // of 64, the last one has 8.
        deflate(&z, y + rows < uint32_t(img.height) ? Z_FULL_FLUSH : Z_FINISH);
    }
    stream.resize(z.total_out);
    deflateEnd(&z);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header(13, 0);
    for (int k = 0; k < 4; ++k) {
        header[k] = uint8_t(img.width >> (24 - 8 * k));
        header[4 + k] = uint8_t(img.height >> (24 - 8 * k));
    }
    // Eight bits per channel and colour type 6, RGBA. The zeros left behind mean the standard
    // compression and filter methods and no interlacing.
    header[8] = 8;
    header[9] = 6;
    PutChunk(png, "IHDR", header);
    PutChunk(png, kStripChunk, index);
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", {});
    return png;
}

// Rows handed over while decoding are final: changing them there (each byte inverted, as
// premultiplying changes them in place) gives the decoded picture so changed, for striped
// files of both kinds, libpng's files and a damaged strip index; every row comes once.
TEST(PngReader, RowsHandedOverAreFinalAndMayBeChangedInPlace) {
    const RasterImage img = Noise(300, 200, 11);
    // Strips of 64 rows whose first row needs the row above, which belongs to another strip:
    // inverting that row too early would spoil the one below it.
    std::vector<uint8_t> own, upStrips = UpFilteredStrips(img, 64), damaged;
    ASSERT_TRUE(EncodePng(img, own));
    damaged = own;
    auto c = FindChunk(damaged, kStripChunk);
    damaged[c.first + 10] ^= 0x11;
    FixCrc(damaged, c);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(img.width);
    png.height = png_uint_32(img.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_get_memory_size(png, size, 0, img.rgba.data(), 0, nullptr));
    std::vector<uint8_t> byLibpng(size);
    ASSERT_TRUE(
        png_image_write_to_memory(&png, byLibpng.data(), &size, 0, img.rgba.data(), 0, nullptr));
    byLibpng.resize(size);
    std::vector<uint8_t> inverted = img.rgba;
    for (auto& b : inverted) b = uint8_t(~b);
    const std::pair<const char*, const std::vector<uint8_t>*> files[] = {
        {"own strips", &own},
        {"strips referring to the row above", &upStrips},
        {"strip index damaged", &damaged},
        {"libpng's", &byLibpng}};
    for (const auto& [what, file] : files) {
        for (const PartRunner& run : {PartRunner{}, PartRunner(ArtWorkers::ForEach)}) {
            std::vector<uint8_t> out(img.rgba.size());
            // Atomic because parts running at the same time may hand over rows from several
            // threads.
            std::vector<std::atomic<int>> handed(size_t(img.height));
            std::string error;
            // The reader asks for its memory through the first callback and decodes straight into
            // `out`. The last callback receives finished rows from y0 up to but not including y1.
            const PngRead r = ReadOwnPngInto(
                *file, [&](int, int) { return out.data(); }, error, run,
                [&](int y0, int y1) {
                    for (int y = y0; y < y1; ++y) ++handed[size_t(y)];
                    // Inverting shows mistakes either way: a row missed stays as it was, one
                    // inverted twice returns to it, and one changed before its neighbour has used
                    // it gives that neighbour wrong values.
                    for (size_t i = size_t(y0) * img.width * 4; i < size_t(y1) * img.width * 4; ++i)
                        out[i] = uint8_t(~out[i]);
                });
            ASSERT_EQ(r, PngRead::Done) << what << ": " << error;
            EXPECT_TRUE(out == inverted) << what << (run ? ", in parts" : "");
            const bool once = std::all_of(handed.begin(), handed.end(), [](auto& n) { return n == 1; });
            // The file with the damaged index is excused from this count, but its pixels must
            // still come out right.
            EXPECT_TRUE(once || file == &damaged) << what << ": every row handed over once";
        }
    }
}

TEST(PngReader, SizeComesFromTheHeaderAlone) {
    const auto path =
        fs::temp_directory_path() / ("wl_size_" + std::to_string(::getpid()) + ".png");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(Noise(37, 91, 1), bytes));
    // Signature and IHDR chunk take 8 + 25 = 33 bytes, so the cut falls inside the next chunk. The
    // size can still be read, while decoding the picture has to fail.
    bytes.resize(40);  // the header and nothing of the pixels
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(ReadPngSize(path.string(), w, h, error)) << error;
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 91);
    RasterImage img;
    EXPECT_FALSE(DecodePngFile(path.string(), img, error));
    EXPECT_FALSE(ReadPngSize((path.string() + ".none"), w, h, error));
    fs::remove(path);
}

// A PNG of one colour at zlib's smallest, its declared size then changed to `w` x `h`.
std::vector<uint8_t> FlatPngDeclaring(int side, uint32_t w, uint32_t h) {
    // All pixels are zero, so the data shrinks to nearly the least deflate can reach, about a
    // thousandth. Only the header is changed afterwards and its checksum renewed, which leaves a
    // well-formed file whose declared size does not match its data.
    RasterImage img;
    img.width = img.height = side;
    img.rgba.assign(size_t(side) * side * 4, 0);
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodePng(img, png, 9));
    const auto header = FindChunk(png, "IHDR");
    for (int k = 0; k < 4; ++k) {
        png[header.first + k] = uint8_t(w >> (24 - 8 * k));
        png[header.first + 4 + k] = uint8_t(h >> (24 - 8 * k));
    }
    FixCrc(png, header);
    return png;
}

TEST(PngReader, AHugeSizeInLittleDataIsRefusedBeforeItsMemoryIsMade) {
    struct Case {
        uint32_t width, height;
        bool fits;       // the data of a flat 1024 x 1024 picture can hold that many pixels
        bool fitsAtBit;  // ... of a bit each
    };
    // Against the 4 MiB of pixels really stored, 8192 x 8192 and 16384 x 4096 would need 256 MiB
    // as RGBA and 8 MiB at a bit each, too much both ways. 1024 x 16384 needs 64 MiB as RGBA but
    // only 2 MiB at a bit each, so it passes the looser limit.
    const Case cases[] = {{1024, 1024, true, true},
                          {8192, 8192, false, false},
                          {16384, 4096, false, false},
                          {1024, 16384, false, true}};
    const auto path =
        fs::temp_directory_path() / ("wl_huge_" + std::to_string(::getpid()) + ".png");
    for (const Case& c : cases) {
        const auto png = FlatPngDeclaring(1024, c.width, c.height);
        bool asked = false;
        std::string error;
        const PngRead r = ReadOwnPngInto(png,
                                         [&](int, int) {
                                             // Being asked for memory at all means the size check
                                             // was passed. Returning null then ends the read, so
                                             // even the honest 1024 x 1024 file gives Failed and
                                             // no pixel memory is made here.
                                             asked = true;
                                             return nullptr;
                                         },
                                         error, {});
        EXPECT_EQ(r, PngRead::Failed) << c.width << "x" << c.height;
        EXPECT_EQ(asked, c.fits) << c.width << "x" << c.height << ": " << error;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
        int w = 0, h = 0;
        // Reading just the size applies the same limit, so a caller does not get a size the data
        // could not fill.
        EXPECT_EQ(ReadPngSize(path.string(), w, h, error), c.fits) << c.width << "x" << c.height;
        // As grey, for libpng, the data is refused only if too little for a bit a pixel.
        auto grey = png;
        const auto header = FindChunk(grey, "IHDR");
        // Byte 9 of the header is the colour type, and 0 is grey. The header's checksum has to be
        // renewed after it.
        grey[header.first + 9] = 0;
        FixCrc(grey, header);
        f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(grey.data(), 1, grey.size(), f);
        std::fclose(f);
        RasterImage img;
        // The calls above may have left the very text searched for below, so it must be emptied
        // first.
        error.clear();
        // The return value is not used: what counts is whether the reason given is too little
        // data, since a grey file may fail for other reasons.
        DecodePngFile(path.string(), img, error);
        EXPECT_EQ(error.find("too little image data") == std::string::npos, c.fitsAtBit)
            << c.width << "x" << c.height << ": " << error;
    }
    fs::remove(path);
}

}  // namespace
}  // namespace stage
