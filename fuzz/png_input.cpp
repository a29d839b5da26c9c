#include "fuzz/png_input.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stage/core/log.h"
#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"

namespace fuzz {
namespace {

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Every whole chunk after the signature gets the CRC of its type and data.
void FixCrcs(std::vector<uint8_t>& file) {
    for (size_t at = 8; file.size() >= at + 12;) {
        const uint32_t size = Get32(&file[at]);
        if (size > file.size() - at - 12) return;
        const uint32_t crc = uint32_t(crc32(0, &file[at + 4], uInt(size + 4)));
        for (int k = 0; k < 4; ++k) file[at + 8 + size + size_t(k)] = uint8_t(crc >> (24 - 8 * k));
        at += size + 12;
    }
}

// The readers take a path, as the game's art does: one file per process, rewritten per input.
const std::string& InputPath() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("wl_fuzz_png_" + std::to_string(::getpid()) + ".png"))
                                        .string();
    // Registered after `path` is made, so it runs before `path` is gone.
    static const int removal = std::atexit([] { std::remove(path.c_str()); });
    (void)removal;
    return path;
}

bool WriteInput(const std::vector<uint8_t>& file) {
    std::FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

// Pixels decoded without a problem must be libpng's (when libpng reads the file too): a strip
// index that decodes to other pixels is a fault, not a damaged file.
void CheckAgainstLibpng(const std::vector<uint8_t>& file, int width, int height,
                        const uint8_t* pixels) {
    constexpr size_t kComparedPixels = size_t(1) << 22;  // larger ones only cost time
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return;
    png.format = PNG_FORMAT_RGBA;
    const size_t n = size_t(png.width) * png.height;
    if (int(png.width) != width || int(png.height) != height || n > kComparedPixels) {
        png_image_free(&png);
        return;
    }
    std::vector<uint8_t> expected(n * 4);
    if (png_image_finish_read(&png, nullptr, expected.data(), 0, nullptr) &&
        std::memcmp(expected.data(), pixels, expected.size()) != 0) {
        std::fprintf(stderr, "png_image: decoded pixels differ from libpng's\n");
        std::abort();
    }
    png_image_free(&png);
}

}  // namespace

void ReadPngInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        stage::Log::Error("input: empty");
        return;
    }
    const uint8_t mode = data[0];
    std::vector<uint8_t> file(data + 1, data + size);
    if (mode & 1) FixCrcs(file);
    if (!WriteInput(file)) {
        stage::Log::Error("input: cannot write " + InputPath());
        return;
    }
    const stage::PartRunner run = mode & 2 ? stage::ArtWorkers::ForEach : stage::PartRunner{};
    std::string error;
    if (mode & 4) {
        stage::RasterImage image;
        if (stage::DecodePngFile(InputPath(), image, error, run))
            CheckAgainstLibpng(file, image.width, image.height, image.rgba.data());
        else
            stage::Log::Error("input: " + error);
        return;
    }
    int width = 0, height = 0;
    if (!stage::ReadPngSize(InputPath(), width, height, error)) {
        stage::Log::Error("input: " + error);
        return;
    }
    // Uninitialized, like a texture's memory: only what the decoder writes is touched.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(width) * size_t(height) * 4]);
    if (stage::DecodePngFileInto(InputPath(), width, height, pixels.get(), error, run))
        CheckAgainstLibpng(file, width, height, pixels.get());
    else
        stage::Log::Error("input: " + error);
}

}  // namespace fuzz
