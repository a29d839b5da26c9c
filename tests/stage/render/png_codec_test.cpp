// PNGs written by the fast encoder read back with every byte as it was.
#include "stage/render/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "stage/render/svg_raster.h"

namespace stage {
namespace {

// Writes and reads through a real file, from a single pixel up to 333 x 187, with odd widths and
// heights among the sizes.
TEST(PngWriter, ImagesReadBackExactly) {
    const auto path =
        std::filesystem::temp_directory_path() / ("wl_png_" + std::to_string(::getpid()) + ".png");
    std::mt19937 rng(3);
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {64, 2}, {333, 187}}) {
        RasterImage img;
        img.width = w;
        img.height = h;
        img.rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < img.rgba.size(); ++i)
            img.rgba[i] = uint8_t(i % 7 == 0 ? rng() : i / 40);  // noise and smooth runs
        // An empty string means success; otherwise it holds the error text.
        ASSERT_EQ(WritePngFile(path.string(), img), "");
        RasterImage back;
        ASSERT_TRUE(ReadPng(path.string(), back));
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel buffers; the size
        // is enough to find the case.
        EXPECT_TRUE(back.rgba == img.rgba) << w << "x" << h;
    }
    std::filesystem::remove(path);
    RasterImage empty;
    std::vector<uint8_t> bytes;
    // An image without pixels is refused rather than encoded as an empty file.
    EXPECT_FALSE(EncodePng(empty, bytes));
    EXPECT_NE(WritePngFile("/proc/no/such/dir/x.png", empty), "");
}

// Strips compressed apart (on threads, at any level) form one stream that libpng, which
// knows nothing of strips, and our own strip reader both read back exactly.
TEST(PngWriter, StripsCompressedInParallelReadBackWithLibpng) {
    // Runs each part on its own thread and returns only after the joins, since the encoder needs
    // the finished parts once the runner comes back. Parts may run at the same time and end in any
    // order.
    const PartRunner threads = [](int count, const std::function<void(int)>& part) {
        std::vector<std::thread> running;
        for (int k = 0; k < count; ++k) running.emplace_back(part, k);
        for (auto& t : running) t.join();
    };
    std::mt19937 rng(5);
    for (auto [w, h] : {std::pair{5, 1}, {17, 64}, {31, 65}, {200, 130}, {96, 257}}) {
        RasterImage img;
        img.width = w;
        img.height = h;
        img.rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < img.rgba.size(); ++i)
            img.rgba[i] = uint8_t(i % 5 == 0 ? rng() : (i / 64) % 251);
        for (int level : {1, 6, 9}) {
            std::vector<uint8_t> serial, parallel;
            ASSERT_TRUE(EncodePng(img, serial, level));
            ASSERT_TRUE(EncodePng(img, parallel, level, threads));
            // The runner must not affect the output: the bytes are the same whether or not threads
            // did the work.
            EXPECT_TRUE(serial == parallel) << w << "x" << h << " level " << level;
            png_image png{};
            // libpng's simplified reader requires the version to be set and the rest of the struct
            // to be zero before the first call.
            png.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_memory(&png, parallel.data(), parallel.size()))
                << png.message;
            // The format is chosen after the header is read, because that call fills in the file's
            // own format, and before PNG_IMAGE_SIZE, which depends on it.
            png.format = PNG_FORMAT_RGBA;
            std::vector<uint8_t> back(PNG_IMAGE_SIZE(png));
            // The row stride of 0 means tightly packed rows, the layout of img.rgba. No background
            // is needed because alpha is kept, and no colormap because the format is plain RGBA.
            ASSERT_TRUE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr))
                << png.message << " " << w << "x" << h << " level " << level;
            EXPECT_TRUE(back == img.rgba) << w << "x" << h << " level " << level;
            const auto path = std::filesystem::temp_directory_path() /
                              ("wl_png_strips_" + std::to_string(::getpid()) + ".png");
            // The file writer takes the runner but no level, so the level varies only in the
            // encodings in memory above.
            ASSERT_EQ(WritePngFile(path.string(), img, threads), "");
            RasterImage own;
            ASSERT_TRUE(ReadPng(path.string(), own));
            EXPECT_TRUE(own.rgba == img.rgba) << w << "x" << h;
            std::filesystem::remove(path);
        }
    }
}

}  // namespace
}  // namespace stage
