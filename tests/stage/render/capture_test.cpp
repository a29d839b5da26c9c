/*
 * Checks that frames saved as PNG files or read back in memory hold the pixels that were drawn.
 * The fixture builds a scene with a red left half and a folder of its own, and the tests then save
 * single shots, shots at intervals of game time and a last one at shutdown. Files are decoded
 * again and compared with known colours or with the frame on screen. File rows run from the top
 * while screen coordinates run from the bottom, so comparisons between them flip y.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "stage/render/svg_raster.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;
namespace fs = std::filesystem;

namespace {

class CaptureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("wl_shots_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        h.LoadSceneJson(R"({"objects": []})", "Shots");
        // Centred at -480 and 960 wide, it spans -960 to 0, the left half around the canvas
        // centre.
        ui.Rect(ui.Canvas(), "Red", {-480, 0}, {960, 1080}, Color(1, 0, 0, 1));
    }
    void TearDown() override {
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(CaptureTest, ScreenshotIsThePngOfTheFrame) {
    h.Frames(1);
    // Neither dir nor sub exists yet, so saving has to create both.
    std::string path = (dir / "sub" / "one.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    RasterImage img;
    ASSERT_TRUE(ReadPng(path, img));
    EXPECT_EQ(img.width, kW);
    EXPECT_EQ(img.height, kH);
    // Left half red, right half black; file rows run top to bottom.
    EXPECT_EQ(img.Pixel(10, 5)[0], 255);
    EXPECT_EQ(img.Pixel(310, 5)[0], 0);
    EXPECT_EQ(img.Pixel(10, 5)[3], 255);
}

TEST_F(CaptureTest, CaptureFrameAndReadPixelUseScreenCoordinates) {
    h.Frames(1);
    auto frame = renderer->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), kW);
    EXPECT_EQ(frame->GetPixel32(10, 170), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel32(310, 170), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(10, 0), (Color32{255, 0, 0, 255}));
    // Columns end at kW - 1, so this is the first one outside and must give the default colour.
    EXPECT_EQ(renderer->ReadPixel(kW, 0), Color32{}) << "outside the frame";
}

TEST_F(CaptureTest, PeriodicScreenshotsFollowGameTimeAndOneIsSavedAtExit) {
    renderer->SetScreenshotFolder(dir.string(), 0.5f);
    // Shots fall due at about 0.5 and 1.0 seconds; the next would come at 1.5, after the run ends.
    h.Seconds(1.26f);
    ASSERT_EQ(renderer->SavedScreenshots().size(), 2u);
    for (const auto& p : renderer->SavedScreenshots()) {
        EXPECT_TRUE(fs::exists(p)) << p;
        EXPECT_NE(p.find("_Shots.png"), std::string::npos) << p;
    }
    EXPECT_NE(renderer->SavedScreenshots()[0], renderer->SavedScreenshots()[1])
        << "frame numbers differ";
    renderer->Shutdown();
    // The second call must not save another exit shot: the count below is three, not four.
    renderer->Shutdown();
    ASSERT_EQ(renderer->SavedScreenshots().size(), 3u);
    EXPECT_NE(renderer->SavedScreenshots()[2].find("_Shots_exit.png"), std::string::npos);
    EXPECT_TRUE(fs::exists(renderer->SavedScreenshots()[2]));
}

TEST_F(CaptureTest, UnwritableScreenshotIsLoggedNotFatal) {
    h.Frames(1);
    Log::Clear();
    EXPECT_FALSE(renderer->SaveScreenshot("/proc/no/such/place.png"));
    EXPECT_TRUE(Log::Contains("/proc/no/such/place.png"));
}

}  // namespace

// Queued screenshots are written in order while the frames go on, each the frame it was
// taken from; one that cannot be written is logged and left out of the list.
TEST_F(CaptureTest, QueuedScreenshotsAreWrittenInOrderOffTheFrameThread) {
    Image* left = ui.Rect(ui.Canvas("Top", 1), "Left", {-480, 0}, {960, 1080}, Color(0, 0, 0, 1));
    renderer->SetScreenshotFolder(dir.string(), 1.0f / 60);
    for (int i = 0; i < 12; ++i) {
        // Red rises with each frame from 0 through 23 to 255, so a file's shade tells which frame
        // it holds.
        left->color = Color(float(i) / 11, 0, 0, 1);
        h.Frames(1);
    }
    // The files are opened right away, so the names listed must be of files already written.
    const auto saved = renderer->SavedScreenshots();
    ASSERT_GE(saved.size(), 10u);
    EXPECT_TRUE(std::is_sorted(saved.begin(), saved.end()));
    // Starting below zero lets the first, black frame pass.
    int last = -1;
    for (const auto& p : saved) {
        RasterImage img;
        ASSERT_TRUE(ReadPng(p, img)) << p;
        EXPECT_GE(int(img.Pixel(10, 5)[0]), last) << p << ": frames out of order";
        last = img.Pixel(10, 5)[0];
    }
    EXPECT_EQ(last, 255);

    // The queued writes must not make the folder again, or they would succeed and lengthen the
    // list.
    fs::remove_all(dir);  // the folder goes away under the writer
    Log::Clear();
    h.Frames(2);
    EXPECT_EQ(renderer->SavedScreenshots().size(), saved.size());
    EXPECT_TRUE(Log::Contains("cannot write the screenshot"));
}

// A translucent frame (clear background) is saved as straight colour in every band of rows,
// pixel for pixel what the frame reads, also when the saved buffers are reused.
TEST_F(CaptureTest, TranslucentFramesAreSavedStraightInEveryBand) {
    renderer->SetClearColor(Color(0, 0, 0, 0));
    Image* veil =
        ui.Rect(ui.Canvas("Top", 1), "Veil", {0, 0}, {4000, 4000}, Color(0.2f, 0.6f, 1, 0.5f));
    renderer->SetScreenshotFolder(dir.string(), 1.0f / 60);
    const float alphas[] = {0.5f, 0.25f, 0.75f, 1.0f};
    for (float a : alphas) {
        veil->color = Color(0.2f, 0.6f, 1, a);
        h.Frames(1);
    }
    const auto saved = renderer->SavedScreenshots();
    ASSERT_GE(saved.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        // The last four shots belong to the four alphas; the size check above keeps this index
        // from wrapping below zero.
        const std::string& path = saved[saved.size() - 4 + k];
        RasterImage img;
        ASSERT_TRUE(ReadPng(path, img)) << path;
        const int alpha = int(std::lround(alphas[k] * 255));
        for (int y : {0, 63, 64, 127, 128, kH - 1}) {
            // This column lies just right of the red half, so only the veil over the clear
            // background shows. Straight colour stays 0.2 * 255 = 51 at any alpha, where
            // premultiplied red would be about 13 at alpha 0.25.
            const uint8_t* p = img.Pixel(kW / 2, y);
            EXPECT_NEAR(p[0], 51, 2) << path << " row " << y;
            EXPECT_NEAR(p[1], 153, 2) << path << " row " << y;
            EXPECT_NEAR(p[2], 255, 2) << path << " row " << y;
            EXPECT_NEAR(p[3], alpha, 1) << path << " row " << y;
        }
        if (k + 1 == 4) {  // the frame still on screen: every pixel as the frame reads it
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; x += 7) {
                    // File row 0 is the top of the frame, which is screen row kH - 1.
                    const Color32 c = renderer->ReadPixel(x, kH - 1 - y);
                    const uint8_t* p = img.Pixel(x, y);
                    ASSERT_EQ((Color32{p[0], p[1], p[2], p[3]}), c) << x << "," << y;
                }
        }
    }
}
