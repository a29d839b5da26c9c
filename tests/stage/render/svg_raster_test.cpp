/*
 * Checks SVG rasterizing and PNG reading and writing on small files written on the spot, then
 * compares the art baked by the build with its SVG sources. The fixture gives a test its own temp
 * folder and an empty log; the tests put text there, turn it into a RasterImage and look at size,
 * bytes and log lines. Colours are compared as straight RGBA, four bytes to a pixel. Failures are
 * recognised by a false result plus a log line holding the path, so the shared log has to be
 * cleared between calls that are judged separately. The baked art test uses no fixture and needs
 * the bake to have run first.
 */
#include "stage/render/svg_raster.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/core/log.h"

namespace fs = std::filesystem;

namespace stage {
namespace {

// A 4x2 SVG whose left half is a rect of `fill` at `opacity`; the right half stays empty.
std::string HalfRectSvg(const std::string& fill, double opacity) {
    // std::to_string writes six decimals, so 0.25 becomes fill-opacity='0.250000'. The fill is
    // pasted in unescaped and must not contain a single quote, which would end the attribute.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' viewBox='0 0 4 2'>"
           "<rect x='0' y='0' width='2' height='2' fill='" +
           fill + "' fill-opacity='" + std::to_string(opacity) + "'/></svg>";
}

class SvgRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one process apart.
        dir_ = fs::temp_directory_path() /
               ("wl_art_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir_);
        // The log is shared by the whole process, so lines from an earlier test could satisfy
        // Log::Contains in this one.
        Log::Clear();
    }
    void TearDown() override {
        // With an error_code, remove_all reports trouble there instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the whole text is on disk before the path is handed out. Writing the same name again
        // replaces the old content.
        std::ofstream(path) << text;
        return path;
    }
    fs::path dir_;
};

TEST_F(SvgRasterTest, TranslucentFillsComeOutAsStraightRgba) {
    struct Case {
        const char* fill;
        double opacity;
        int r, g, b, a;
        int tolerance;  // low alpha loses colour precision in the premultiplied surface
    };
    // Expected alpha is the opacity times 255, rounded: 0.25 gives 63.75, so 64. At that alpha one
    // step in a premultiplied channel is worth 255 / 64, about 4 steps of straight colour, hence
    // the tolerance of 4. Opaque pixels lose nothing and must match exactly.
    const Case cases[] = {
        {"#ff0000", 0.5, 255, 0, 0, 128, 1},
        {"#c86432", 0.25, 200, 100, 50, 64, 4},
        {"#3080ff", 1.0, 48, 128, 255, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fill) + " at " + std::to_string(c.opacity));
        RasterImage image;
        ASSERT_TRUE(
            RasterizeSvgFile(Write("half.svg", HalfRectSvg(c.fill, c.opacity)), 1.0f, image));
        ASSERT_EQ(image.width, 4);
        ASSERT_EQ(image.height, 2);
        // The size checks are fatal because the loops below index into these bytes; a wrong size
        // has to end the test before Pixel is used.
        ASSERT_EQ(image.rgba.size(), 4u * 2u * 4u);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                const uint8_t* p = image.Pixel(x, y);
                EXPECT_NEAR(p[0], c.r, c.tolerance);
                EXPECT_NEAR(p[1], c.g, c.tolerance);
                EXPECT_NEAR(p[2], c.b, c.tolerance);
                // Alpha is not divided back out of a premultiplied value, so it keeps a tolerance
                // of 1 even where the colours get 4.
                EXPECT_NEAR(p[3], c.a, 1);
            }
            for (int x = 2; x < 4; ++x) {
                const uint8_t* p = image.Pixel(x, y);
                // The bitwise OR is zero only when all four bytes are, so an empty pixel must have
                // its colour cleared as well as its alpha.
                EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(SvgRasterTest, OutputSizeFollowsScaleOrRequestedSize) {
    const std::string path = Write("half.svg", HalfRectSvg("#ff0000", 1.0));
    struct Case {
        float scale;
        int width, height;
    };
    // The 0.3 case pins the rounding: 4 x 0.3 = 1.2 becomes 2 and 2 x 0.3 = 0.6 becomes 1, so
    // sizes round up and not to the nearest pixel.
    for (const Case& c : {Case{1.0f, 4, 2}, Case{2.0f, 8, 4}, Case{0.5f, 2, 1}, Case{0.3f, 2, 1}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        RasterImage image;
        ASSERT_TRUE(RasterizeSvgFile(path, c.scale, image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }

    // An explicit size stretches the drawing with it: the rect still fills the left half.
    RasterImage big;
    ASSERT_TRUE(RasterizeSvgFile(path, 40, 20, big));
    ASSERT_EQ(big.width, 40);
    ASSERT_EQ(big.height, 20);
    // At ten times the size the rect ends at x = 20. The probes at 18 and 22 sit two pixels to
    // either side, clear of any smoothing on the edge itself.
    EXPECT_EQ(big.Pixel(18, 10)[0], 255);
    EXPECT_EQ(big.Pixel(18, 10)[3], 255);
    EXPECT_EQ(big.Pixel(22, 10)[3], 0);

    // Without width/height the viewBox gives the size.
    const std::string viewBoxOnly =
        Write("vb.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 12'>"
              "<rect width='30' height='12' fill='#00ff00'/></svg>");
    int w = 0, h = 0;
    ASSERT_TRUE(SvgPixelSize(viewBoxOnly, w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 12);
    RasterImage image;
    ASSERT_TRUE(RasterizeSvgFile(viewBoxOnly, 1.0f, image));
    EXPECT_EQ(image.width, 30);
    // The last pixel of the last row shows that the drawing reaches the far corner of the size
    // taken from the viewBox.
    EXPECT_EQ(image.Pixel(29, 11)[1], 255);
}

TEST_F(SvgRasterTest, BadSvgFilesFailWithALogLineNamingTheFile) {
    // The four inputs fail at different points: no file, text that is not XML, XML cut off inside
    // a tag, and a well-formed SVG with neither width and height nor a viewBox to take a size
    // from.
    const std::string cases[] = {
        (dir_ / "missing.svg").string(),
        Write("garbage.svg", "this is not < an svg at all"),
        Write("truncated.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect"),
        Write("unsized.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4'/></svg>"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Cleared for each path so that the line found below comes from this call.
        Log::Clear();
        RasterImage image;
        EXPECT_FALSE(RasterizeSvgFile(path, 1.0f, image));
        EXPECT_TRUE(Log::Contains(path));
        EXPECT_TRUE(image.Empty());
    }

    const std::string good = Write("good.svg", HalfRectSvg("#ff0000", 1.0));
    // Zero and negative scales give no usable size. The last one would ask for 4,000,000 x
    // 2,000,000 pixels, some 32 TB of RGBA, so it must be refused and not attempted.
    for (float scale : {0.0f, -1.0f, 1e6f}) {
        Log::Clear();
        RasterImage image;
        EXPECT_FALSE(RasterizeSvgFile(good, scale, image)) << "scale " << scale;
        EXPECT_TRUE(Log::Contains(good));
    }
    Log::Clear();
    RasterImage image;
    // Two integers before the image select the overload with an explicit size; one zero side is
    // enough to make it fail even though the other is valid.
    EXPECT_FALSE(RasterizeSvgFile(good, 0, 10, image));
    EXPECT_TRUE(Log::Contains(good));
}

TEST_F(SvgRasterTest, PngRoundTripKeepsStraightAlphaExactly) {
    RasterImage image;
    image.width = 3;
    image.height = 2;
    // Faint and nearly opaque pixels would not survive a premultiplied detour.
    image.rgba = {255, 0,  0,  255, 200, 100, 50,  1,   10, 20, 30, 0,
                  0,   77, 99, 128, 250, 251, 252, 254, 1,  2,  3,  64};
    const std::string path = (dir_ / "round.png").string();
    ASSERT_TRUE(WritePng(path, image));

    RasterImage back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    // Equality is exact, even for the colour under zero alpha. Premultiplying would turn 200 at
    // alpha 1 into 200 / 255, rounded to 1, which comes back as 255.
    EXPECT_EQ(back.rgba, image.rgba);

    // A rasterized SVG survives the trip too.
    RasterImage svg;
    ASSERT_TRUE(RasterizeSvgFile(Write("half.svg", HalfRectSvg("#c86432", 0.5)), 3.0f, svg));
    ASSERT_TRUE(WritePng(path, svg));
    // The image still holds the 3x2 pixels read before, so this also checks that ReadPng replaces
    // old content.
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, svg.width);
    EXPECT_EQ(back.rgba, svg.rgba);
}

TEST_F(SvgRasterTest, PngFailuresReturnFalseWithALogLine) {
    RasterImage out;
    const std::string missing = (dir_ / "missing.png").string();
    EXPECT_FALSE(ReadPng(missing, out));
    EXPECT_TRUE(Log::Contains(missing));

    const std::string notPng = Write("fake.png", "not a png");
    Log::Clear();
    EXPECT_FALSE(ReadPng(notPng, out));
    EXPECT_TRUE(Log::Contains(notPng));

    RasterImage image;
    image.width = 2;
    image.height = 2;
    // Two by two pixels of four bytes make the 16 that WritePng expects, so the missing folder is
    // the one thing that can fail here.
    image.rgba.assign(16, 255);
    const std::string noFolder = (dir_ / "no" / "such" / "folder.png").string();
    Log::Clear();
    EXPECT_FALSE(WritePng(noFolder, image));
    EXPECT_TRUE(Log::Contains(noFolder));

    RasterImage wrongSize = image;
    // Twelve bytes are three pixels where the size says four. The mismatch must be noticed before
    // a file is created, which the last check of this test confirms.
    wrongSize.rgba.resize(12);
    const std::string path = (dir_ / "short.png").string();
    Log::Clear();
    EXPECT_FALSE(WritePng(path, wrongSize));
    EXPECT_TRUE(Log::Contains(path));
    EXPECT_FALSE(fs::exists(path));
}

// The build bakes every content SVG; each PNG must match its SVG's size and show something.
TEST(BakedArt, EverySvgHasAMatchingVisiblePng) {
    const fs::path source = fs::path(WANDLIGHT_CONTENT_DIR) / "art";
    const fs::path baked = WANDLIGHT_ART_DIR;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".svg") continue;
        const fs::path rel = fs::relative(entry.path(), source);
        SCOPED_TRACE(rel.string());
        ++count;
        int w = 0, h = 0;
        ASSERT_TRUE(SvgPixelSize(entry.path().string(), w, h));
        RasterImage png;
        // The baked tree mirrors the source tree with the extension swapped: start/background.svg
        // is looked up as start/background.png.
        ASSERT_TRUE(ReadPng((baked / rel).replace_extension(".png").string(), png));
        EXPECT_EQ(png.width, w);
        EXPECT_EQ(png.height, h);
        bool visible = false;
        // Starts at the first pixel's alpha byte and steps a whole pixel at a time, stopping at
        // the first that is not fully transparent.
        for (size_t i = 3; i < png.rgba.size() && !visible; i += 4) visible = png.rgba[i] > 0;
        EXPECT_TRUE(visible);
    }
    // Without this an art folder holding no SVG would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(count, 0);

    // Scene backgrounds fill the 1920x1080 reference screen.
    for (const char* name :
         {"start/background.svg", "loading/background.svg", "levels/bg_level1.svg",
          "levels/bg_level4.svg", "levels/bg_level7.svg"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(SvgPixelSize((source / name).string(), w, h)) << name;
        EXPECT_EQ(w, 1920) << name;
        EXPECT_EQ(h, 1080) << name;
    }
}

}  // namespace
}  // namespace stage
