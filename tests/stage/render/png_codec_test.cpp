// PNGs written by the fast encoder read back with every byte as it was.
#include "stage/render/png_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "stage/render/svg_raster.h"

namespace stage {
namespace {

TEST(PngWriter, ImagesReadBackExactly) {
    // The process id keeps test runs at the same time from writing to one another's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("wl_png_" + std::to_string(::getpid()) + ".png");
    std::mt19937 rng(3);
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {64, 2}, {333, 187}}) {
        RasterImage img;
        img.width = w;
        img.height = h;
        // Noise falls on every seventh byte, so it moves through the four channels, while the
        // other bytes hold one value for up to 40 bytes.
        img.rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < img.rgba.size(); ++i)
            img.rgba[i] = uint8_t(i % 7 == 0 ? rng() : i / 40);  // noise and smooth runs
        // The result is an error text, empty on success.
        ASSERT_EQ(WritePngFile(path.string(), img), "");
        RasterImage back;
        ASSERT_TRUE(ReadPng(path.string(), back));
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_TRUE(back.rgba == img.rgba) << w << "x" << h;
    }
    std::filesystem::remove(path);
    RasterImage empty;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(EncodePng(empty, bytes));
    // Both the image and the path are unusable, so an error text has to come back.
    EXPECT_NE(WritePngFile("/proc/no/such/dir/x.png", empty), "");
}

}  // namespace
}  // namespace stage
