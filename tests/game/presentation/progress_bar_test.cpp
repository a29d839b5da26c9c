// The scene's progress bar: showing from zero, timed fills, hiding mid-fill, the filled
// image variant with its head picture.
#include "game/presentation/progress_bar.h"

#include <gtest/gtest.h>

#include "game/presentation/view_item_display.h"
#include "stage/render/particle_system.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

class ProgressBarTest : public ViewTest {
protected:
    // Loads a bar that fills a Slider and returns it through ProgressBar::Instance(), which
    // IsInstance makes it register for. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value, so callers check the pointer where it matters.
    ProgressBar* LoadSliderBar() {
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(R"(
          {"name": "Bar", "rect": {"size": [800, 60]},
           "components": [{"type": "Slider", "fillRect": "Canvas/Bar/Fill"},
                          {"type": "ProgressBar", "IsInstance": true, "slider": "Canvas/Bar"}],
           "children": [{"name": "Fill", "rect": {"stretch": true}, "components": [{"type": "Image"}]},
                        {"name": "Sparkle", "components": [{"type": "ParticleSystem"}]}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        h.Frames(1);
        return ProgressBar::Instance();
    }
    // The same for a bar that drives a filled image and moves a head picture between From and To.
    ProgressBar2* LoadFilledBar() {
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(R"(
          {"name": "Bar", "rect": {"size": [800, 60]},
           "components": [{"type": "ProgressBarDisplay", "fill": "Canvas/Bar/Fill"},
                          {"type": "ProgressBar2", "IsInstance": true, "display": "Canvas/Bar",
                           "headImg": "Canvas/Bar/Head", "headImgStartPos": "Canvas/Bar/From",
                           "headImgEndPos": "Canvas/Bar/To"}],
           "children": [{"name": "Fill", "rect": {"stretch": true},
                         "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]},
                        {"name": "From", "rect": {"pos": [-400, 0]}},
                        {"name": "To", "rect": {"pos": [400, 0]}},
                        {"name": "Head", "rect": {"pos": [0, 0], "size": [80, 80]}}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        h.Frames(1);
        // Gives null when the registered bar is of another kind, which the test checks before
        // using it.
        return dynamic_cast<ProgressBar2*>(ProgressBar::Instance());
    }
    float SliderValue() { return h.Find("Canvas/Bar")->GetComponent<Slider>()->Value(); }
    float Fill() { return h.Find("Canvas/Bar/Fill")->GetComponent<Image>()->FillAmount(); }
    // The scene text names no ViewItemDisplay, so this relies on the bar bringing one along.
    bool Shown() { return h.Find("Canvas/Bar")->GetComponent<ViewItemDisplay>()->isShowing(); }
};

TEST_F(ProgressBarTest, ShowWithZeroResetsOnlyAHiddenBar) {
    ProgressBar* bar = LoadSliderBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isShowing);
    EXPECT_FALSE(Shown()) << "the bar starts hidden";

    bar->ShowWithZero();
    bar->UpdateValue(0.5f, 0.5f);
    h.Seconds(0.6f);
    EXPECT_NEAR(SliderValue(), 0.5f, 0.01f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(h.Find("Canvas/Bar/Sparkle")->GetComponent<ParticleSystem>()->IsPlaying());

    // The bar is already showing, so this call must leave the 0.5 alone. Otherwise a second caller
    // would wipe progress already made.
    bar->ShowWithZero();
    h.Frames(1);
    EXPECT_NEAR(SliderValue(), 0.5f, 0.01f) << "a showing bar keeps its value";
    EXPECT_FALSE(bar->Show()) << "Show on a showing bar refuses";

    // No frame passes between hiding and showing, so the bar must count as hidden as soon as Hide
    // returns for the reset to happen.
    bar->Hide(false);
    bar->ShowWithZero();
    h.Frames(1);
    EXPECT_NEAR(SliderValue(), 0.0f, 0.001f) << "a hidden bar starts again from zero";
}

TEST_F(ProgressBarTest, HideMidFillEndsAtTheTargetAndSwitchesOffTheParticles) {
    ProgressBar* bar = LoadSliderBar();
    bar->ShowWithZero();
    bar->UpdateValue(0.8f, 2);
    // A quarter of the 2 s fill has run, so the value is still far from 0.8 and the jump made by
    // Hide can be seen.
    h.Seconds(0.5f);
    EXPECT_LT(SliderValue(), 0.4f);
    bar->Hide(false);
    EXPECT_NEAR(SliderValue(), 0.8f, 0.001f) << "the running fill is completed at once";
    EXPECT_FALSE(bar->isShowing);
    EXPECT_FALSE(h.Find("Canvas/Bar/Sparkle")->ActiveSelf());
    // Waits past the end of the original fill, which would show a tween still writing to the
    // slider.
    h.Seconds(2);
    EXPECT_NEAR(SliderValue(), 0.8f, 0.001f);
    EXPECT_FALSE(Shown());
}

TEST_F(ProgressBarTest, ShowForATimeFillsLinearlyThenHides) {
    ProgressBar* bar = LoadSliderBar();
    bar->Show(2.0f);
    // Half of the 2 s gives 0.5 on a linear fill towards 1. An eased fill could pass the end check
    // but is caught by a reading off the middle.
    h.Seconds(1.0f);
    EXPECT_NEAR(SliderValue(), 0.5f, 0.02f) << "linear fill";
    EXPECT_TRUE(bar->isShowing);
    h.Seconds(1.05f);
    EXPECT_NEAR(SliderValue(), 1.0f, 0.001f);
    EXPECT_FALSE(bar->isShowing) << "hidden after its time";
}

// The hide that a timed show leaves pending belongs to that show only.
TEST_F(ProgressBarTest, ALaterShowForATimeIsNotCutShortByTheEarlierHide) {
    ProgressBar* bar = LoadSliderBar();
    bar->Show(1.0f);
    h.Seconds(1.1f);
    ASSERT_FALSE(bar->isShowing);
    // The first timed show has already run out here, so a finished timer must not affect a new
    // one.
    bar->Show(2.0f);
    h.Seconds(0.5f);
    bar->Show(2.0f);  // a showing bar: the fill starts over towards 1 over 2 s
    // Counted from the first 2 s show this is 2.3 s, past its hide at 2 s but before the second's
    // at 2.5 s.
    h.Seconds(1.8f);
    EXPECT_TRUE(bar->isShowing) << "the first timed show's hide (at 2 s) was dropped";
    h.Seconds(0.3f);
    EXPECT_FALSE(bar->isShowing) << "hidden at the end of the second";

    // A bar hidden and shown again by a mini-game keeps showing past the old timer.
    bar->Show(1.0f);
    // The timer of the 1 s show is dropped by the hide at 0.3 s. The last check comes at 1.3 s,
    // when a surviving timer would have hidden the bar again.
    h.Seconds(0.3f);
    bar->Hide(false);
    bar->ShowWithZero();
    h.Seconds(1.0f);
    EXPECT_TRUE(bar->isShowing);
}

TEST_F(ProgressBarTest, FilledBarMovesItsFillAndHeadAndCompletesOnHide) {
    ProgressBar2* bar = LoadFilledBar();
    ASSERT_NE(bar, nullptr);
    int changes = 0;
    bar->valueChangeEvent.AddListener([&] { ++changes; });
    // World positions are read before the bar is shown, because during the pop-up from scale 0 the
    // two points lie squeezed together.
    Vec3 from = h.Find("Canvas/Bar/From")->GetTransform()->Position();
    Vec3 to = h.Find("Canvas/Bar/To")->GetTransform()->Position();
    Transform* head = h.Find("Canvas/Bar/Head")->GetTransform();

    // The bar pops up from scale 0: the head is placed in the bar's own frame.
    bar->ShowWithZero();
    EXPECT_NEAR(head->LocalPosition().x,
                h.Find("Canvas/Bar/From")->GetTransform()->LocalPosition().x, 1e-3f)
        << "the head starts at its start position";
    EXPECT_NEAR(Fill(), 0.0f, 1e-4f);
    // Two updates in the same frame raise one change event. The next update comes 1.05 s later,
    // beyond the 0.5 s limit, and raises the second.
    bar->UpdateValue(0.5f, 1);
    bar->UpdateValue(0.5f, 1);
    EXPECT_EQ(changes, 1) << "the change event runs at most once per 0.5 s";
    h.Seconds(1.05f);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    EXPECT_NEAR(head->Position().x, (from.x + to.x) / 2, 0.01f);

    bar->UpdateValue(1, 2);
    EXPECT_EQ(changes, 2);
    // The fill has a quarter of its 2 s behind it, so reaching 1 right after Hide shows that it
    // was completed and not just stopped.
    h.Seconds(0.5f);
    bar->Hide(false);
    EXPECT_NEAR(Fill(), 1.0f, 1e-4f) << "hiding completes the fill";
    EXPECT_FALSE(bar->isShowing);

    // Lets the hide finish, so the next show starts from a bar at rest.
    h.Seconds(1);
    bar->ShowWithZero();  // the head starts over, whatever it was doing
    bar->UpdateValue(0.25f, 0.5f);
    h.Seconds(2);
    // The head covers the same share of its path as the fill. In the bar's frame 0.25 is -400 +
    // 800 * 0.25 = -200.
    EXPECT_NEAR(head->Position().x, from.x + (to.x - from.x) * 0.25f, 0.01f);
    EXPECT_NEAR(Fill(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace wl::testing

namespace wl::testing {
namespace {

TEST(ProgressBarTemplate, LoadsHiddenAsTheScenesBarAndFillsWithItsHead) {
    stage::testing::Harness h;
    // The scene holds nothing but the template, so the canvas, the bar and its parts must all come
    // from it.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"template": "Templates/ProgressBar"}]})"));
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* bar = dynamic_cast<ProgressBar2*>(ProgressBar::Instance());
    ASSERT_NE(bar, nullptr) << "the template's bar is the scene's bar";
    EXPECT_FALSE(bar->GetComponent<ViewItemDisplay>()->isShowing());
    Transform* head = h.Find("ProgressBarCanvas/ProgressBar/Head")->GetTransform();
    Transform* to = h.Find("ProgressBarCanvas/ProgressBar/HeadTo")->GetTransform();
    GameObject* trail = h.Find("ProgressBarCanvas/ProgressBar/Head/Trail");

    bar->ShowWithZero();
    bar->UpdateValue(1, 1);
    h.Seconds(1.1f);
    EXPECT_TRUE(bar->GetComponent<ViewItemDisplay>()->isShowing());
    // The length of the difference checks the whole position, so a head that drifted off the line
    // would fail as well.
    EXPECT_NEAR((head->Position() - to->Position()).Length(), 0.0f, 1e-3f);
    // This looks at the whole chain of parents, so an inactive head or bar above the trail would
    // fail it too.
    EXPECT_TRUE(trail->ActiveInHierarchy()) << "the sparkle trail runs while the bar shows";
}

}  // namespace
}  // namespace wl::testing
