// The picture taker: the frame as drawn without the canvases captures leave out, at the
// configured sizes, on the offscreen and the window back ends; callbacks bound to their
// owner; pictures written as new files that never replace one.
#include "stage/render/screen_capture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "stage/render/picture_files.h"
#include "stage/render/png_codec.h"
#include "tests/stage/render/render_fixture.h"
#include "tests/support/temp_home.h"

using namespace stage;
using namespace stage::testing;
namespace fs = std::filesystem;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A blue scene with a red "banner" strip along the bottom on a canvas captures leave out.
struct BannerScene {
    // Building the UiScene loads an empty scene, so the renderer and harness must exist first. The
    // strip spans -540 to -460 UI units, which is the bottom 80 units or about 13 pixel rows of a
    // 180-row frame. Row 2 therefore lies inside it and row 90 does not.
    explicit BannerScene(Harness& h) : ui(h) {
        ui.Rect(ui.Canvas(), "Blue", {0, 0}, {4000, 2000}, Color(0, 0, 1, 1));
        // Sorting order 10 puts the banner above the blue canvas at 0, so on screen the strip
        // hides the blue.
        GameObject* banner = ui.Canvas("Banner", 10);
        banner->GetComponent<Canvas>()->leftOutOfCaptures = true;
        ui.Rect(banner, "Strip", {0, -500}, {4000, 80}, Color(1, 0, 0, 1));
        takerObject = GameObject::Create("Taker");
        taker = takerObject->AddComponent<ScreenCapture>();
    }
    UiScene ui;
    GameObject* takerObject = nullptr;
    ScreenCapture* taker = nullptr;
};

// RasterImage keeps its top row first, so y is flipped to count from the bottom as Px does: row 2
// of a 180-row picture is stored row 177.
Color32 At(const RasterImage& img, int x, int yFromBottom) {
    const uint8_t* p = img.Pixel(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

// Adds nothing to RenderTest except a suite name of its own for these tests.
class ScreenCaptureTest : public RenderTest {};

TEST_F(ScreenCaptureTest, TheCaptureLeavesOutTheBannerWhichStaysOnScreen) {
    BannerScene s(h);
    h.Frames(1);
    // Proves that the strip is really on screen at this pixel; otherwise a blue capture would show
    // nothing.
    ASSERT_EQ(Px(kW / 2, 2), kRed);
    int ended = 0;
    s.taker->onCaptureEnded.AddListener([&] { ++ended; });
    EXPECT_TRUE(s.taker->Capture());
    // A refused request leaves the waiting one alone: the next frame ends one capture and gives
    // one picture.
    EXPECT_FALSE(s.taker->Capture()) << "one waits already";
    EXPECT_EQ(ended, 0) << "taken at the end of the frame";
    h.Frames(1);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(s.taker->Pictures().size(), 1u);
    const RasterImage& picture = s.taker->Pictures()[0];
    EXPECT_EQ(picture.width, kW);
    EXPECT_EQ(picture.height, kH);
    EXPECT_EQ(At(picture, kW / 2, 2), kBlue);
    EXPECT_EQ(Px(kW / 2, 2), kRed) << "the screen still shows it";
    EXPECT_EQ(s.taker->FirstActiveTexture()->GetPixel32(kW / 2, 2), kBlue);
}

// Each entry is width, height and whether it is active. Of the four entries three give pictures,
// in list order: 100 x 50, 64 x 36 and, for 0 x 0, the size of the frame.
TEST_F(ScreenCaptureTest, ConfiguredSizesSkipInactiveOnesAndKeepTheAspectWhenOneSideIsGiven) {
    BannerScene s(h);
    s.taker->resolutions = {{100, 50, true}, {64, 0, true}, {10, 10, false}, {0, 0, true}};
    s.taker->Capture();
    h.Frames(1);
    ASSERT_EQ(s.taker->Pictures().size(), 3u);
    EXPECT_EQ(s.taker->Pictures()[0].width, 100);
    EXPECT_EQ(s.taker->Pictures()[0].height, 50);
    EXPECT_EQ(s.taker->Pictures()[1].width, 64);
    // The missing side follows the frame's aspect: 64 * 180 / 320 = 36.
    EXPECT_EQ(s.taker->Pictures()[1].height, 64 * kH / kW);
    EXPECT_EQ(s.taker->Pictures()[2].width, kW);
    EXPECT_EQ(s.taker->FirstActiveTexture()->Width(), 100);
    EXPECT_EQ(s.taker->LastTexture()->Width(), kW);
    // In a picture 50 rows high the strip would cover the bottom 3.7 rows, so row 1 would be red
    // if the banner had been drawn.
    EXPECT_EQ(At(s.taker->Pictures()[0], 50, 1), kBlue);
}

TEST_F(ScreenCaptureTest, AListenerWhoseOwnerIsGoneIsNotCalled) {
    BannerScene s(h);
    GameObject* owner = GameObject::Create("Owner");
    int called = 0, kept = 0;
    s.taker->onCaptureEnded.AddListener([&] { ++called; }, owner);
    // This listener's owner lives on, so its call proves that the event fired and that the other
    // count is not 0 for want of a capture.
    s.taker->onCaptureEnded.AddListener([&] { ++kept; }, s.takerObject);
    s.taker->Capture();
    // The owner goes after the capture is requested but before the frame ends, so the owner has to
    // be checked when the event fires, not only when the capture starts.
    DestroyImmediate(owner);
    h.Frames(1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(ScreenCaptureTest, ExportWritesNewFilesIntoThePicturesFolderNamedByDateAndTime) {
    TempHome home;
    BannerScene s(h);
    s.taker->resolutions = {{80, 45, true}, {40, 0, true}};
    s.taker->Capture();
    h.Frames(1);
    auto first = s.taker->ExportAll();
    // Exporting keeps the pictures, so a second call writes them again, and names must differ even
    // when both exports fall within the same second.
    auto second = s.taker->ExportAll();
    ASSERT_EQ(first.size(), 2u);
    std::set<std::string> paths;
    for (const auto& w : first) paths.insert(w.path);
    for (const auto& w : second) {
        EXPECT_TRUE(w.error.empty()) << w.error;
        paths.insert(w.path);
    }
    EXPECT_EQ(paths.size(), 4u) << "the second export replaced nothing";
    for (const auto& p : paths) {
        EXPECT_EQ(fs::path(p).parent_path(), home.Pictures() / "Wandlight");
        RasterImage img;
        std::string error;
        EXPECT_TRUE(DecodePngFile(p, img, error)) << error;
    }
    EXPECT_NE(first[0].path.find(" 80x45"), std::string::npos) << first[0].path;
}

// Uses its own Harness instead of RenderTest, whose SetUp would create an offscreen renderer.
TEST(ScreenCaptureWindow, TheWindowPresentsTheBannerAndCapturesWithoutIt) {
    // SDL reads this when its video starts, so it must be set before the window is created. The
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h;
    WindowOptions opt;
    opt.width = 320;
    opt.height = 180;
    opt.vsync = false;
    Renderer* r = Renderer::CreateWindow(h.GetEngine(), opt);
    ASSERT_NE(r, nullptr);
    BannerScene s(h);
    h.Frames(2);
    ASSERT_EQ(r->ReadPixel(160, 2), kRed);
    s.taker->Capture();
    h.Frames(1);
    ASSERT_EQ(s.taker->Pictures().size(), 1u);
    EXPECT_EQ(At(s.taker->Pictures()[0], 160, 2), kBlue);
    EXPECT_EQ(At(s.taker->Pictures()[0], 160, 90), kBlue);
    // One more frame after the capture shows that leaving the banner out did not carry over to the
    // window.
    h.Frames(1);
    EXPECT_EQ(r->ReadPixel(160, 2), kRed);
}

// ---- Picture files ----

RasterImage Noise(int w, int h) {
    // Noise barely compresses, so the size of the PNG stays near that of the pixels. The fixed
    // start value gives the same picture for the same size.
    RasterImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    uint32_t x = 12345;
    for (auto& b : img.rgba) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    return img;
}

// Gives each test a folder path of its own, named after the process and the test so that runs side
// by side do not collide. SetUp clears the folder but does not create it; tests that need files
// there beforehand make it themselves.
class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wl_pictures_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The replaced file creator is shared by the whole process, so it is reset here even if a
        // test stopped early.
        PictureFiles::SetCreateFileForTests({});
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(PictureFilesTest, ATakenNameIsNeverReplaced) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // WriteNew looks for a free name.
    std::ofstream(dir / "Shot.png") << "keep me";
    auto w = PictureFiles::WriteNew(dir.string(), "Shot", Noise(8, 8));
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_EQ(fs::path(w.path).filename(), "Shot-2.png");
    std::ifstream in(dir / "Shot.png");
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "keep me");
    // Shot and Shot-2 are both taken by now, so the number moves on to 3.
    auto w3 = PictureFiles::WriteNew(dir.string(), "Shot", Noise(8, 8));
    EXPECT_EQ(fs::path(w3.path).filename(), "Shot-3.png");
}

TEST_F(PictureFilesTest, AFileLimitHitMidWayReportsTheErrorAndLeavesNoPart) {
    // A child with a tiny file-size limit stands for a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which would kill the child. With the signal
        // ignored, the write fails with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The picture holds 262144 bytes of noise, far more than the 2048 allowed, so the write
        // fails after it has begun.
        auto w = PictureFiles::WriteNew(dir.string(), "Big", Noise(256, 256));
        bool leftovers = fs::exists(dir / "Big.png");
        // The child reports through its exit status, 0 when every condition holds. _exit skips the
        // exit handlers and stream buffers inherited from the parent, so no test output appears
        // twice.
        _exit(w.code == EFBIG && !w.error.empty() && !leftovers ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(dir / "Big.png"));
}

TEST_F(PictureFilesTest, AFolderThatCannotBeMadeIsReported) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    // "file" is a regular file, so no folder can be created below it.
    auto w = PictureFiles::WriteNew((dir / "file" / "sub").string(), "Shot", Noise(4, 4));
    EXPECT_FALSE(w.error.empty());
    EXPECT_NE(w.code, 0);
}

TEST_F(PictureFilesTest, ReplacingWritesThroughATemporaryFile) {
    std::string path = (dir / "shared img.png").string();
    // The folder does not exist yet, so this first write has to create it as well.
    ASSERT_TRUE(PictureFiles::WriteReplacing(path, Noise(4, 4)).error.empty());
    ASSERT_TRUE(PictureFiles::WriteReplacing(path, Noise(6, 6)).error.empty());
    int w = 0, hgt = 0;
    std::string error;
    ASSERT_TRUE(ReadPngSize(path, w, hgt, error));
    EXPECT_EQ(w, 6);
    // A failing disk keeps the old file whole.
    PictureFiles::SetCreateFileForTests([](const std::string&, const std::vector<uint8_t>&) { return ENOSPC; });
    EXPECT_EQ(PictureFiles::WriteReplacing(path, Noise(9, 9)).code, ENOSPC);
    ASSERT_TRUE(ReadPngSize(path, w, hgt, error));
    EXPECT_EQ(w, 6);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST(PictureResize, ShrinkingAveragesAndTheSameSizeIsACopy) {
    RasterImage img;
    img.width = 2;
    img.height = 2;
    img.rgba = {0, 0, 0, 255, 200, 100, 0, 255, 100, 0, 200, 255, 100, 100, 200, 255};
    RasterImage one = PictureFiles::Resize(img, 1, 1);
    ASSERT_EQ(one.width, 1);
    // Each channel is the mean of the four pixels: red (0 + 200 + 100 + 100) / 4 = 100, green 200
    // / 4 = 50, blue 400 / 4 = 100.
    EXPECT_EQ((std::vector<uint8_t>(one.rgba.begin(), one.rgba.end())),
              (std::vector<uint8_t>{100, 50, 100, 255}));
    EXPECT_EQ(PictureFiles::Resize(img, 2, 2).rgba, img.rgba);
    RasterImage big = PictureFiles::Resize(img, 4, 4);
    EXPECT_EQ(big.width, 4);
    EXPECT_EQ(big.Pixel(0, 0)[0], 0);
    // When enlarging, the corners keep the values of the source corners, here 0 on the left and
    // 200 on the right.
    EXPECT_EQ(big.Pixel(3, 0)[0], 200);
    // A zero side or an empty source gives an empty image.
    EXPECT_TRUE(PictureFiles::Resize(img, 0, 5).Empty());
    EXPECT_TRUE(PictureFiles::Resize(RasterImage{}, 5, 5).Empty());
}

}  // namespace
