// What sits around a painted picture: finding its drop target, the progress bar following
// its completion and the brush relay.
#include "game/interaction/image_change_relays.h"

#include <gtest/gtest.h>

#include <string>

#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/progress_bar.h"
#include "stage/core/log.h"
#include "stage/ui/image.h"
#include "tests/game/interaction/picture_fixture.h"
#include "tests/game/interaction/probe_counts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A 20 x 10 picture with `checkPoints` check points and a brush of one pixel.
std::string PictureObject(const std::string& name, const Texture& picture,
                          const std::string& more = "") {
    // `more` is spliced in right after the ImageChange's closing brace, still inside the
    // components array, so it must be empty or start with a comma.
    return R"({"name": ")" + name + R"(", "rect": {"size": [20, 10]}, "components": [
        {"type": "ImageChange", "width": 20, "height": 10, "drawRange": 1, "completionStandard": 0.85,
         "originTexture": )" +
           wl::testing::TextureField(picture) + "}" + more + "]}";
}

// The table varies only what hangs under Group. The case with the target on the parent needs a
// component on Group itself, so it gets its own scene after the loop.
TEST(ImageChangeConnect, FindsTheDropTargetOnItselfItsParentOrUnderItsParent) {
    // 200 opaque pixels fill the whole 20 x 10 picture, so every pixel is a check point and a
    // stamp anywhere on it shows up in ChangedCount().
    auto picture = wl::testing::PartlyOpaquePicture(20, 10, 200);
    const std::string trigger = R"(, {"type": "TriggerActivation"})";
    struct Case {
        const char* what;
        std::string children;
        const char* targetPath;  // "" when none
    };
    const std::vector<Case> cases{
        {"on itself", PictureObject("Picture", *picture, trigger), "Canvas/Group/Picture"},
        {"on a sibling under the parent",
         PictureObject("Picture", *picture) +
             R"(, {"name": "Target", "components": [{"type": "TriggerActivation"}]})",
         "Canvas/Group/Target"},
        {"nowhere", PictureObject("Picture", *picture), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::testing::Harness h;
        ASSERT_TRUE(
            h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
          "components": [{"type": "Canvas"}], "children": [
            {"name": "Group", "rect": {"size": [20, 10]}, "children": [)" +
                            c.children + "]}]}]}"));
        h.Seconds(0.5f);
        auto* change = h.Find("Canvas/Group/Picture")->GetComponent<ImageChange>();
        // Tests the first character: the empty path marks the case where no target exists, so the
        // picture must stay unconnected and log its own path.
        if (!*c.targetPath) {
            EXPECT_FALSE(change->IsConnected());
            EXPECT_TRUE(Log::Contains("ImageChange: Canvas/Group/Picture: trigger is null"));
            continue;
        }
        auto* target = h.Find(c.targetPath)->GetComponent<TriggerActivation>();
        EXPECT_EQ(change->triggerActivation.Get(), target);
        // The hit is raised by hand, without a drag. drawRange 1 admits only offset 0 on both
        // axes, so one hit changes exactly one pixel.
        target->Activation(wl::testing::WorldOfPixel(*change, 3, 3), nullptr);
        EXPECT_EQ(change->Mask().ChangedCount(), 1) << "a hit is a brush stamp";
        change->Disconnect();
        // Aims at a pixel not yet painted: a second stamp on (3, 3) would leave the count at 1
        // even if the picture were still connected.
        target->Activation(wl::testing::WorldOfPixel(*change, 5, 5), nullptr);
        EXPECT_EQ(change->Mask().ChangedCount(), 1);
    }
    // On the parent.
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Group", "rect": {"size": [20, 10]}, "components": [{"type": "TriggerActivation"}],
         "children": [)" + PictureObject("Picture", *picture) +
                                "]}]}]}"));
    h.Frames(2);
    EXPECT_EQ(h.Find("Canvas/Group/Picture")->GetComponent<ImageChange>()->triggerActivation.Get(),
              h.Find("Canvas/Group")->GetComponent<TriggerActivation>());
}

// Paints a picture of 100 check points, so each newly painted one adds 0.01 to the completion,
// while the bar's fill is that completion divided by the standard of 0.85.
class ProgressFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture = wl::testing::PartlyOpaquePicture(20, 10, 100);
        ASSERT_TRUE(h.LoadSceneJson(
            R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
          "components": [{"type": "Canvas"}], "children": [)" +
            PictureObject("Picture", *picture,
                          R"(, {"type": "TriggerActivation"}, {"type": "ImageChangeCompletion"})") +
            R"(]}, {"template": "Templates/ProgressBar"}]})"));
        h.Seconds(0.5f);
        change = h.Find("Canvas/Picture")->GetComponent<ImageChange>();
        // Fetched only after the scene is loaded, since the bar comes from the ProgressBar
        // template in it. A failed assertion here ends SetUp and keeps the test body from running
        // on a null bar.
        bar = ProgressBar::Instance();
        ASSERT_NE(bar, nullptr);
        fill = h.Find("ProgressBarCanvas/ProgressBar/Fill")->GetComponent<Image>();
    }
    // Indices run row by row from the bottom, 20 to a row: index 34 is pixel (14, 1). The first
    // 100 indices, rows 0 to 4, are the check points, so calls with adjoining ranges add up
    // without overlap.
    void Paint(int first, int count) {
        for (int i = first; i < first + count; ++i)
            change->DisplayOriginColor(wl::testing::WorldOfPixel(*change, i % 20, i / 20), nullptr);
        // All stamps land before any time passes, and the wait outlasts the measuring interval, so
        // the bar has the new completion when Paint returns.
        h.Seconds(0.35f);
    }

    stage::testing::Harness h;
    std::shared_ptr<Texture> picture;
    // These three point into the scene held by `h` and are valid only as long as it is.
    ImageChange* change = nullptr;
    ProgressBar* bar = nullptr;
    Image* fill = nullptr;
};

TEST_F(ProgressFollowTest, TheBarShowsFromZeroFollowsTheShareOfTheStandardAndHidesAtIt) {
    EXPECT_FALSE(bar->isShowing);
    Paint(0, 17);
    EXPECT_TRUE(bar->isShowing);
    // 17 of 100 check points give 0.17, and 0.17 / 0.85 fills a fifth of the bar.
    EXPECT_NEAR(fill->fillAmount, 0.17f / 0.85f, 1e-3f);
    Paint(17, 34);
    // The count carries on from the first stroke: 17 + 34 = 51 painted, and 0.51 / 0.85 = 0.6.
    EXPECT_NEAR(fill->fillAmount, 0.51f / 0.85f, 1e-3f);
    EXPECT_TRUE(bar->isShowing);
    // 85 of 100: reported as 0.85, which is the standard: full and hidden.
    Paint(51, 34);
    EXPECT_TRUE(change->IsFinish());
    EXPECT_NEAR(fill->fillAmount, 1, 1e-4f);
    EXPECT_FALSE(bar->isShowing);
}

TEST_F(ProgressFollowTest, PaintingPastTheStandardFillsAndHidesTheBar) {
    // 90 of 100 passes the standard in a single burst, with no measurement on the way. The fill
    // must still end at 1, though 0.9 / 0.85 is more than that.
    Paint(0, 90);
    EXPECT_NEAR(fill->fillAmount, 1, 1e-4f);
    EXPECT_FALSE(bar->isShowing);
}

TEST(BrushChangeImage, FinishMovesBothSequencesOnAndSendsItsMessage) {
    stage::testing::Harness h;
    stage::testing::MessageProbe::StaticType();  // registered before scene data names it
    // Each sequence has two steps, so there is an index 1 to move on to.
    auto sequence = [](const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "UIInteractiveManager"}], "children": [
            {"name": "Wait", "components": [{"type": "CallExternalMethod"}]},
            {"name": "Then", "components": [{"type": "CallExternalMethod"}]}]})";
    };
    // The relay names its two sequences and the message's receiver by object name; the receiver is
    // listed after the relay.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [)" + sequence("Brush") + "," +
                                sequence("StartBtn") +
                                R"(, {"name": "Relay", "components": [{"type": "BrushChangeImage",
          "StartBtn": "StartBtn", "BrushDragItem": "Brush",
          "finMsg": {"TargetGO": "Receiver", "MessageName": "Done"}}]},
        {"name": "Receiver", "components": [{"type": "MessageProbe"}]}]})"));
    h.Frames(2);
    auto* brush = h.Find("Brush")->GetComponent<UIInteractiveManager>();
    auto* start = h.Find("StartBtn")->GetComponent<UIInteractiveManager>();
    // Both must still be waiting on their first step, or the index of 1 checked below would not
    // prove that Finish moved them.
    ASSERT_EQ(brush->CurrentIndex(), 0);
    ASSERT_EQ(start->CurrentIndex(), 0);
    h.Find("Relay")->GetComponent<BrushChangeImage>()->Finish();
    EXPECT_EQ(brush->CurrentIndex(), 1);
    EXPECT_EQ(start->CurrentIndex(), 1);
    // One message for the whole Finish, not one for each sequence moved.
    EXPECT_EQ(wl::testing::Received(
                  h.Find("Receiver")->GetComponent<stage::testing::MessageProbe>(), "Done"),
              1);
}

}  // namespace
