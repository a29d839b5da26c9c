// The photo screen's parts on the dress-up scene: framing, the photo events and the panels
// that follow them, the banner around the shutter, saving on a disk that refuses, sharing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/common/my_ad_event.h"
#include "game/photo/my_validation_canvas.h"
#include "game/photo/screen_shot_btn.h"
#include "game/photo/screen_shot_event.h"
#include "game/photo/screen_shot_manager.h"
#include "game/photo/screen_shot_scale.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "game/services/parental_gate.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/platform/desktop_open.h"
#include "stage/render/picture_files.h"
#include "stage/render/screen_capture.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/temp_home.h"

using namespace stage;

namespace wl {
namespace {

// Root of the preview's paths; the tests append parts such as "/Card/Save" to it.
constexpr const char* kPreview = "Canvas/PhotoPreview";

// Item starts at (5, 5, 0), away from both marks, so it can only match a position between A and B
// if the component moved it. People carries the component and is also the object it scales.
const char* kFramingScene = R"({"objects": [
  {"name": "People", "components": [{"type": "ScreenShotScale", "peopleTran": "People", "bgTran": "Bg",
                                     "ItemArray": [{"Item": "Item", "PosA": "A", "PosB": "B"}]}]},
  {"name": "Bg"},
  {"name": "Item", "transform": {"position": [5, 5, 0]}},
  {"name": "A", "transform": {"position": [-2, 0, 0]}},
  {"name": "B", "transform": {"position": [2, 4, 0]}}]})";

class FramingTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use scale without
    // checking it for null.
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneJson(kFramingScene));
        h.Frames(1);
        scale = ScreenShotScale::instance();
        ASSERT_NE(scale, nullptr);
    }
    // Reads x alone, which stands for the whole scale in these tests; z is checked separately
    // where it matters.
    float S(const char* path) { return h.Find(path)->GetTransform()->LocalScale().x; }
    Vec3 P(const char* path) { return h.Find(path)->GetTransform()->Position(); }
    stage::testing::Harness h;
    ScreenShotScale* scale = nullptr;
};

TEST_F(FramingTest, TheSliderEndsGiveTheRangesAndTheMarks) {
    struct Case {
        float value, people, bg;
        Vec3 item;
    };
    // Each value is a linear blend between two ends. At 0.5 people is 0.7 + 0.5 * 0.3 = 0.85, the
    // background is 0.55 + 0.5 * 0.05 = 0.575, and the item lies halfway from (-2, 0) to (2, 4),
    // at (0, 2).
    for (const Case& c : {Case{0, 0.7f, 0.55f, {-2, 0, 0}}, Case{1, 1, 0.6f, {2, 4, 0}},
                          Case{0.5f, 0.85f, 0.575f, {0, 2, 0}}}) {
        scale->ScaleValueChange(c.value);
        EXPECT_NEAR(S("People"), c.people, 1e-5f) << c.value;
        EXPECT_NEAR(S("Bg"), c.bg, 1e-5f) << c.value;
        EXPECT_NEAR(P("Item").x, c.item.x, 1e-5f) << c.value;
        EXPECT_NEAR(P("Item").y, c.item.y, 1e-5f) << c.value;
        EXPECT_EQ(h.Find("People")->GetTransform()->LocalScale().z, 1) << "z kept";
    }
}

TEST_F(FramingTest, ADragIsClampedAndLeavesTheItemsWhereTheyWere) {
    scale->ScaleValueChange(0.5f);
    Vec3 before = P("Item");
    // Unlike ScaleValueChange, a drag rescales people and background without moving the items
    // along their marks. The 250 upward is enough to run from 0.5 into the upper limit, and -2000
    // then runs into the lower one.
    scale->ScaleChange({0, 250, 0});
    EXPECT_FLOAT_EQ(scale->scaleValue, 1);
    EXPECT_NEAR(S("People"), 1, 1e-5f);
    EXPECT_NEAR(S("Bg"), 0.6f, 1e-5f);
    EXPECT_EQ(P("Item").x, before.x);
    EXPECT_EQ(P("Item").y, before.y);
    scale->ScaleChange({0, -2000, 0});
    EXPECT_FLOAT_EQ(scale->scaleValue, 0);
}

TEST_F(FramingTest, StepsStopAtTheRangesWithTheHalfFactorOnTheOtherPart) {
    scale->ScaleValueChange(0.5f);  // people 0.85, bg 0.575
    // One unit is 0.001 for people and half of that for the background: 0.85 + 0.02 = 0.87 and
    // 0.575 + 0.01 = 0.585.
    scale->ScaleChangeIncrease(20);  // + 0.02 people, + 0.01 background
    EXPECT_NEAR(S("People"), 0.87f, 1e-5f);
    EXPECT_NEAR(S("Bg"), 0.585f, 1e-5f);
    // Unclamped this would add 1.0 and 0.5; both parts stop at the top of their ranges instead.
    scale->ScaleChangeIncrease(1000);
    EXPECT_NEAR(S("People"), 1, 1e-5f);
    EXPECT_NEAR(S("Bg"), 0.6f, 1e-5f);
    // The half factor changes sides when decreasing: people loses 0.05 and ends at 0.95, while the
    // background loses the full 0.1. That would take it from 0.6 to 0.5, so it stops at its lower
    // limit of 0.55.
    scale->ScaleChangeDecrease(-100);  // - 0.05 people, - 0.1 background
    EXPECT_NEAR(S("People"), 0.95f, 1e-5f);
    EXPECT_NEAR(S("Bg"), 0.55f, 1e-5f);
}

TEST(PhotoEvents, PanelsFollowTheOpenAndCloseOfThePhotoScreen) {
    stage::testing::Harness h;
    // A panel with IsSameDisplay true is shown while the photo screen is open, one with false
    // while it is closed. Away and Off set HideAtStart to false so that there is something to hide
    // when the screen opens.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Away", "rect": {"size": [100, 100]},
         "components": [{"type": "ViewItemDisplay", "HideAtStart": false}, {"type": "DisplayWithSS", "IsSameDisplay": false}]},
        {"name": "With", "rect": {"size": [100, 100]},
         "components": [{"type": "ViewItemDisplay"}, {"type": "DisplayWithSS", "IsSameDisplay": true}]},
        {"name": "Off", "rect": {"size": [100, 100]},
         "components": [{"type": "ViewItemDisplay", "HideAtStart": false},
                        {"type": "DisplayWithSS", "IsSameDisplay": false, "IsActive": false}]}]}]})"));
    h.Seconds(0.5f);
    auto shown = [&](const char* name) {
        return h.Find(std::string("Canvas/") + name)->GetComponent<ViewItemDisplay>()->isShowing();
    };
    ASSERT_TRUE(shown("Away"));
    ScreenShotEvent::SendEvent(true);
    h.Seconds(1);
    EXPECT_FALSE(shown("Away"));
    EXPECT_TRUE(shown("With"));
    EXPECT_TRUE(shown("Off")) << "not active: it ignores the events";
    ScreenShotEvent::SendEvent(false);
    h.Seconds(1);
    EXPECT_TRUE(shown("Away"));
    EXPECT_FALSE(shown("With"));
    // A name that is neither open nor close brings up neither kind of panel: Away hides as if the
    // screen had opened, but With doesn't appear.
    ScreenShotEvent::Trigger("Anything");
    h.Seconds(1);
    EXPECT_FALSE(shown("Away"));
    EXPECT_FALSE(shown("With"));
}

TEST(PhotoEvents, AShowCtrlWithoutABeforeMessageTargetAppearsAtOnce) {
    stage::testing::Harness h;
    // The two panels differ only in BeforeShowMsg. Having a target is what delays Slow; the
    // message name "Nothing" stands for no particular action here.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Quick", "rect": {"size": [100, 100]}, "components": [{"type": "ViewDisplay"}, {"type": "MyScreenShowCtrl"}],
         "children": [{"name": "group_0_fade", "rect": {"size": [50, 50]}, "components": [{"type": "Image"}]}]},
        {"name": "Slow", "rect": {"size": [100, 100]},
         "components": [{"type": "ViewDisplay"},
                        {"type": "MyScreenShowCtrl", "BeforeShowMsg": {"TargetGO": "Canvas", "MessageName": "Nothing"}}],
         "children": [{"name": "group_0_fade", "rect": {"size": [50, 50]}, "components": [{"type": "Image"}]}]}]}]})"));
    h.Frames(2);
    auto* quick = h.Find("Canvas/Quick")->GetComponent<MyScreenShowCtrl>();
    auto* slow = h.Find("Canvas/Slow")->GetComponent<MyScreenShowCtrl>();
    quick->Play();
    slow->Play();
    slow->Play();  // a second Play while showing does nothing
    h.Seconds(0.5f);
    EXPECT_TRUE(h.Find("Canvas/Quick")->GetComponent<ViewDisplay>()->isShowing());
    EXPECT_FALSE(h.Find("Canvas/Slow")->GetComponent<ViewDisplay>()->isShowing());
    // 1.2 s have passed since Play, so the delay before Slow appears lies between 0.5 s and this
    // point.
    h.Seconds(0.7f);
    EXPECT_TRUE(h.Find("Canvas/Slow")->GetComponent<ViewDisplay>()->isShowing());
    // The controller's own flag drops at once, with no frame run in between.
    slow->End();
    EXPECT_FALSE(slow->isShowing);
}

// The dress-up scene with its photo screen open, drawn offscreen, in a temporary home.
class PhotoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is smaller than the 1280 x 720 picture expected later, so a capture that took
        // the frame's size would be noticed.
        h.AddOffscreenRenderer(640, 360);
        ASSERT_TRUE(h.LoadScene("DressUp"));
        h.Seconds(1);
        manager = ScreenShotManager::Instance();
        preview = MyValidationCanvas::Instance();
        capture = ScreenCapture::Find();
        // Checked before the subscription below, whose handler uses preview and capture without a
        // null check.
        ASSERT_TRUE(manager && preview && capture);
        banner = Engine::Current().Bus().Subscribe<MyADEvent>([this](MyADEvent& e) {
            // The suffix marks an event that arrives once a capture is running or has been
            // counted, so a single list shows the order of banner events and shutter.
            banners.push_back(e.EventName + (preview->CapturesTaken() > 0 || capture->IsCapturing() ? "+shot" : ""));
        });
        // The subscription is already in place, so banner events sent while the screen opens are
        // recorded too. Tests that compare the list clear it first.
        manager->Show();
        h.Seconds(2);
    }
    // Both hooks are static and outlive the fixture; an empty function takes them out, or the next
    // test would inherit a failing disk or a fake opener.
    void TearDown() override {
        PictureFiles::SetCreateFileForTests({});
        DesktopOpen::SetOpenerForTests({});
    }
    // A failed ASSERT in here leaves only this helper and the test carries on. The second that
    // follows the tap also counts towards the interval between two pictures.
    void Shoot() {
        ASSERT_TRUE(h.Tap("Canvas/Photo/group_0_fade/Shutter"));
        h.Seconds(1.0f);
    }
    // Uses the effective alpha, so a faded parent group counts as hidden as well.
    bool PreviewShown() { return CanvasGroup::EffectiveAlpha(h.Find(kPreview)) > 0.9f; }
    bool FailedIconShown() { return h.Find(std::string(kPreview) + "/Card/SaveFailed")->ActiveInHierarchy(); }
    // The error_code overload makes a folder that doesn't exist count as 0 files instead of
    // throwing, so the saving tests needn't create it first.
    size_t FilesIn(const std::filesystem::path& dir) {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++n;
        return n;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home exists
    // before the harness starts and is removed only after it has gone. The banner connection,
    // declared later, ends before the harness does.
    stage::testing::TempHome home;
    stage::testing::Harness h;
    ScreenShotManager* manager = nullptr;
    MyValidationCanvas* preview = nullptr;
    ScreenCapture* capture = nullptr;
    ScopedConnection banner;
    std::vector<std::string> banners;
};

TEST_F(PhotoScreenTest, TheBannerHidesForTheShutterAndReturnsRightAfterTheCaptureStarts) {
    banners.clear();
    Shoot();
    // The hide carries no suffix, so it came before the capture; the show carries one, so it came
    // after the capture had begun. Exactly two events are allowed.
    EXPECT_EQ(banners, (std::vector<std::string>{"HideBanner", "ShowBanner+shot"}));
    EXPECT_EQ(preview->CapturesTaken(), 1);
    ASSERT_NE(capture->FirstActiveTexture(), nullptr);
    EXPECT_EQ(capture->FirstActiveTexture()->Width(), 1280) << "the configured size, not the frame's";
    EXPECT_EQ(capture->FirstActiveTexture()->Height(), 720);
}

TEST_F(PhotoScreenTest, AShutterPressedAgainAfterTheIntervalTakesAnotherPicture) {
    Shoot();
    ASSERT_EQ(preview->CapturesTaken(), 1);
    // The preview is up after a shot and has to be dismissed before the shutter is used again.
    h.Tap(std::string(kPreview) + "/Card/Cancel");
    h.Seconds(0.2f);
    // Roughly 1.0 + 0.2 = 1.2 s after the first press, so this one is refused. The third comes
    // about 1.0 + 0.5 s later, near 2.7 s, and is accepted.
    Shoot();
    EXPECT_EQ(preview->CapturesTaken(), 1) << "within 1.5 s of the first";
    h.Seconds(0.5f);
    Shoot();
    EXPECT_EQ(preview->CapturesTaken(), 2);
}

TEST_F(PhotoScreenTest, AFullOrReadOnlyDiskIsShownInThePreviewAndNothingIsLost) {
    Shoot();
    ASSERT_TRUE(PreviewShown());
    const std::filesystem::path folder = home.Pictures() / "Wandlight";
    // No space left, a read-only file system, and permission denied.
    for (int code : {ENOSPC, EROFS, EACCES}) {
        // Stands in for creating the file: it writes nothing and returns the error number, so the
        // preview meets each failure without a real full disk.
        PictureFiles::SetCreateFileForTests([code](const std::string&, const std::vector<uint8_t>&) { return code; });
        // Without this the message from the previous error code could satisfy the checks below.
        Log::Clear();
        ASSERT_TRUE(h.Tap(std::string(kPreview) + "/Card/Save")) << code;
        h.Seconds(0.5f);
        EXPECT_TRUE(FailedIconShown()) << code;
        EXPECT_TRUE(PreviewShown()) << "the picture stays to try again";
        EXPECT_TRUE(Log::Contains("Photo: the picture was not saved")) << code;
        EXPECT_TRUE(Log::Contains(std::strerror(code))) << code;
        // A refused save must not leave an empty or partial file behind.
        EXPECT_EQ(FilesIn(folder), 0u);
        EXPECT_TRUE(manager->IsOpen());
    }
    // The disk has room again: the same picture is saved and the preview closes.
    PictureFiles::SetCreateFileForTests({});
    // There is no new shot here: the picture kept through three refusals is the one saved.
    ASSERT_TRUE(h.Tap(std::string(kPreview) + "/Card/Save"));
    h.Seconds(1);
    EXPECT_EQ(FilesIn(folder), 1u);
    EXPECT_FALSE(FailedIconShown());
    EXPECT_FALSE(PreviewShown());
}

TEST_F(PhotoScreenTest, SavingTwiceKeepsBothPictures) {
    Shoot();
    preview->Save();
    // No frame runs between the two calls, so a file name taken from the clock alone could repeat.
    // Two files show that the second save didn't overwrite the first.
    preview->Save();
    const std::filesystem::path folder = home.Pictures() / "Wandlight";
    EXPECT_EQ(FilesIn(folder), 2u);
}

TEST_F(PhotoScreenTest, ShareWaitsForTheParentalGateThenOpensTheCacheFolder) {
    Shoot();
    std::vector<std::string> opened;
    // Records the path and reports success, so no file manager opens on the machine running the
    // test. It holds a reference to the local vector and must not be called once the test body has
    // ended.
    DesktopOpen::SetOpenerForTests([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    const std::filesystem::path shared = home.Dir() / ".cache/wandlight/shared img.png";
    // Presses the tens digit and then the units, so 42 becomes 4 and 2. The wrong answer used
    // below is 10, or 11 when 10 is the right one, so it has two digits and never matches.
    auto answer = [](ParentalGate* gate, int value) {
        gate->Press(value / 10);
        gate->Press(value % 10);
    };

    // The gate opens; nothing leaves the game before it is answered.
    ASSERT_TRUE(h.Tap(std::string(kPreview) + "/Card/Share"));
    h.Seconds(0.5f);
    ParentalGate* gate = ParentalGate::Current();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(shared));
    // A wrong answer asks again; closing the gate shares nothing.
    answer(gate, gate->Expected() == 10 ? 11 : 10);
    h.Frames(3);
    EXPECT_TRUE(opened.empty());
    // The gate is still there to be closed, so a wrong answer by itself doesn't dismiss it.
    gate->Close();
    h.Seconds(0.5f);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(shared));

    // Answered: the file is written and its folder opened; a second share replaces it.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(h.Tap(std::string(kPreview) + "/Card/Share"));
        h.Seconds(0.5f);
        // Fetched anew each round, as every share opens its own gate and the earlier pointer may
        // no longer be valid.
        gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr) << round;
        answer(gate, gate->Expected());
        h.Seconds(0.5f);
        // One opening per answered gate: a count above the round number would mean that an answer
        // was handled twice.
        ASSERT_EQ(opened.size(), size_t(round));
        EXPECT_EQ(std::filesystem::path(opened.back()), shared.parent_path());
        ASSERT_TRUE(std::filesystem::exists(shared));
        // No ".part" file may remain beside the finished picture.
        EXPECT_FALSE(std::filesystem::exists(shared.string() + ".part"));
    }
}

TEST_F(PhotoScreenTest, ClosingThePhotoScreenShowsTheBannerAndAnnouncesIt) {
    std::vector<std::string> events;
    // Declared after the vector its handler fills, so it disconnects before that vector is
    // destroyed.
    ScopedConnection c = Engine::Current().Bus().Subscribe<ScreenShotEvent>(
        [&](ScreenShotEvent& e) { events.push_back(e.EventName); });
    banners.clear();
    ASSERT_TRUE(h.Tap("Canvas/Photo/group_0_fade/Close"));
    h.Seconds(1.5f);
    EXPECT_FALSE(manager->IsOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"CloseScreenShot"}));
    EXPECT_EQ(banners.size(), 1u);
    // Compares the beginning only, because the recorder may add "+shot" to the name.
    EXPECT_EQ(banners[0].rfind("ShowBanner", 0), 0u);
    // The tap may either miss or land; the check fails only if it lands and a picture is counted.
    // No picture was taken earlier in this test, so the count starts at 0.
    EXPECT_FALSE(h.Tap("Canvas/Photo/group_0_fade/Shutter") && preview->CapturesTaken() > 0)
        << "a closed photo screen takes no pictures";
}

}  // namespace
}  // namespace wl
