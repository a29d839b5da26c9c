// Black flashes between two screens: the timeline, the switch, and that no black stays behind
// when transitions overlap or the scene goes mid-way.
#include "game/presentation/screen_transitions.h"

#include <gtest/gtest.h>

#include "game/common/my_ad_event.h"
#include "stage/core/engine.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl {

// Counts the messages a transition sends.
class TransitionListener : public Component {
    STAGE_COMPONENT(TransitionListener, Component)
public:
    // Kept as two counters so that a test can catch the moment between the two messages, when
    // before is 1 and after is still 0.
    int before = 0, after = 0;
    void Before() { ++before; }
    void After() { ++after; }
};
// The strings are the names To() puts into a message, so a method renamed here must be renamed in
// the tests that send it too.
STAGE_REGISTER(TransitionListener) {
    t.Method("Before", &TransitionListener::Before);
    t.Method("After", &TransitionListener::After);
}

namespace testing {
namespace {

// Every black cover in the loaded scenes, active or not.
int CoversAnywhere() {
    // Inactive objects are searched as well, because a cover left under a hidden screen would turn
    // up again with that screen. One already being destroyed is not counted.
    int n = 0;
    for (auto* img : FindObjectsOfType<Image>(true))
        if (img->GetGameObject()->Name() == "blackGO" && !img->GetGameObject()->IsDestroying()) ++n;
    return n;
}

// Gives the alpha of the first cover found that has a CanvasGroup, or -1 when there is none, so a
// missing cover can't pass for a clear one at 0. With two covers up it does not say which was
// read; overlapping plays are checked by count instead.
float CoverAlpha() {
    for (auto* img : FindObjectsOfType<Image>(true))
        if (img->GetGameObject()->Name() == "blackGO")
            if (auto* g = img->GetGameObject()->GetComponent<CanvasGroup>()) return g->alpha;
    return -1;
}

// Sets up an active old screen with playing particles, an inactive new screen, a listener that
// counts messages and a log of banner events. Each test adds its own transition, steps the clock
// and reads these.
class ScreenTransitionTest : public ViewTest {
protected:
    void SetUp() override {
        // Each entry is the event name and the clock in tenths of a second, rounded: an event at
        // 1.02 s gives int(10.2 + 0.5), so "@10". The clock is absolute, not counted from start,
        // but the one frame of set-up is too short to change the digit.
        h.GetEngine().Bus().Subscribe<MyADEvent>(
            [this](MyADEvent& e) { banner.push_back(e.EventName + "@" + std::to_string(int(Time::Now() * 10 + 0.5f))); },
            Owner());
        oldScreen = Box("Old");
        newScreen = Box("New");
        newScreen->SetActive(false);
        sparkles = Box("Sparkles", oldScreen)->AddComponent<ParticleSystem>();
        sparkles->Play();
        listener = Box("Listener")->AddComponent<TransitionListener>();
        // The frame runs before start is read, so times measured from start count from the test's
        // own call to Play.
        h.Frames(1);
        start = Time::Now();
    }
    MyMessage To(const char* method) { return MyMessage(listener->GetGameObject(), method, listener); }

    GameObject* oldScreen = nullptr;
    GameObject* newScreen = nullptr;
    ParticleSystem* sparkles = nullptr;
    TransitionListener* listener = nullptr;
    std::vector<std::string> banner;
    float start = 0;
};

// The switch is due at 0.5 s and the end at 1 s. The checks fall at 0.45, 0.55 and 1.05 s, just
// before and just after those moments.
TEST_F(ScreenTransitionTest, ViewTransitionDarkensSwitchesAtTheMiddleAndClearsByOneSecond) {
    auto* t = Box("Transition")->AddComponent<BlackViewTransition>();
    t->canvasOld = oldScreen->GetTransform();
    t->canvasNew = newScreen->GetTransform();
    t->beforeOpenMsg = To("Before");
    t->afterOpenMsg = To("After");
    // Starting at -1 makes a callback that never runs fail the time checks below.
    float centerAt = -1, finAt = -1;
    int centers = 0, fins = 0;
    t->Play([&] { centerAt = Time::Now() - start, ++centers; }, [&] { finAt = Time::Now() - start, ++fins; });

    h.Seconds(0.45f);
    // A steady fade would stand at 0.9 after 0.45 of its 0.5 s; 0.8 leaves some room for a
    // different curve.
    EXPECT_GT(CoverAlpha(), 0.8f) << "nearly black";
    EXPECT_TRUE(oldScreen->ActiveSelf()) << "not switched before the middle";
    EXPECT_TRUE(sparkles->IsPlaying()) << "the old screen's particles stop at the switch, not before";
    EXPECT_EQ(listener->before, 0);

    h.Seconds(0.1f);
    EXPECT_FALSE(oldScreen->ActiveSelf());
    // Being inactive is not enough: the old screen must also stop blocking and end at alpha 0.
    EXPECT_FALSE(Blocks(oldScreen));
    EXPECT_FLOAT_EQ(Alpha(oldScreen), 0);
    EXPECT_FALSE(sparkles->IsPlaying());
    EXPECT_TRUE(newScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(newScreen), 1);
    EXPECT_EQ(listener->before, 1);
    EXPECT_EQ(listener->after, 0);
    EXPECT_NEAR(centerAt, 0.5f, kTimeTolerance);

    h.Seconds(0.5f);
    EXPECT_EQ(listener->after, 1);
    EXPECT_NEAR(finAt, 1.0f, kTimeTolerance);
    // Two more frames give the cover time to go after the end callback. Both the scene and the
    // transition's own count must then be at zero.
    h.Frames(2);
    EXPECT_EQ(CoversAnywhere(), 0);
    EXPECT_EQ(t->LiveCovers(), 0);
    EXPECT_EQ(centers, 1);
    EXPECT_EQ(fins, 1);
    // Comparing the whole list also catches a banner event sent twice or in the wrong order.
    EXPECT_EQ(banner, (std::vector<std::string>{"HideBanner@0", "ShowBanner@10"}));
}

TEST_F(ScreenTransitionTest, WithNeitherScreenSetItStillDarkensClearsAndCallsBothCallbacks) {
    auto* t = Box("Transition")->AddComponent<BlackViewTransition>();
    int centers = 0, fins = 0;
    t->Play([&] { ++centers; }, [&] { ++fins; });
    // The two steps stop at 0.48 and 0.52 s, close on either side of the switch at 0.5 s.
    h.Seconds(0.48f);
    EXPECT_GT(CoverAlpha(), 0.8f);
    EXPECT_EQ(centers, 0);
    h.Seconds(0.04f);
    EXPECT_EQ(centers, 1);
    EXPECT_EQ(fins, 0);
    h.Seconds(0.5f);
    h.Frames(2);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(CoversAnywhere(), 0);
    EXPECT_TRUE(oldScreen->ActiveSelf()) << "unset screens are left alone";
    EXPECT_EQ(banner.size(), 2u);
}

TEST_F(ScreenTransitionTest, ATransitionOutsideAnyCanvasStillDarkensTheScreen) {
    // Created on its own at the top of the scene, so there is no canvas among its parents; the
    // cover has to find the scene's canvas instead.
    auto* t = GameObject::Create("Transitions")->AddComponent<BlackViewTransition>();
    t->Play();
    h.Seconds(0.45f);
    // An ASSERT, since the loop below would check nothing if there were no cover.
    ASSERT_EQ(CoversAnywhere(), 1);
    for (auto* img : FindObjectsOfType<Image>(true)) {
        if (img->GetGameObject()->Name() == "blackGO") {
            EXPECT_EQ(img->GetTransform()->Parent(), Canvas()->GetTransform());
        }
    }
    EXPECT_GT(CoverAlpha(), 0.8f);
    h.Seconds(0.6f);
    h.Frames(2);
    EXPECT_EQ(CoversAnywhere(), 0);
}

// The plays start at 0 and 0.3 s, so they switch at 0.5 and 0.8 s and end at 1 and 1.3 s. The
// check at about 1.07 s falls after both switches but between the two ends, hence two before
// messages and one after.
TEST_F(ScreenTransitionTest, ASecondPlayDuringTheFirstRunsToItsEndAndLeavesNoBlack) {
    auto* t = Box("Transition")->AddComponent<BlackViewTransition>();
    t->afterOpenMsg = To("After");
    t->beforeOpenMsg = To("Before");
    t->Play();
    h.Seconds(0.3f);
    t->Play();
    h.Frames(1);
    EXPECT_EQ(CoversAnywhere(), 2);
    h.Seconds(0.75f);
    EXPECT_EQ(listener->before, 2);
    EXPECT_EQ(listener->after, 1);
    h.Seconds(0.3f);
    h.Frames(2);
    EXPECT_EQ(listener->after, 2);
    EXPECT_EQ(CoversAnywhere(), 0);
}

TEST_F(ScreenTransitionTest, ClearForgetsScreensAndMessages) {
    auto* t = Box("Transition")->AddComponent<BlackViewTransition>();
    t->canvasOld = oldScreen->GetTransform();
    t->afterOpenMsg = To("After");
    // Clear comes after the fields are set and before Play, so the run that follows has no screens
    // to switch and no message to send.
    t->Clear();
    t->Play();
    h.Seconds(1.1f);
    EXPECT_TRUE(oldScreen->ActiveSelf());
    EXPECT_EQ(listener->after, 0);
}

TEST_F(ScreenTransitionTest, TheCoverOfAScreenThatIsACanvasSitsAboveItAndOutlivesTheSwitch) {
    auto* inner = Box("InnerCanvas");
    inner->AddComponent<stage::Canvas>();
    auto* t = Box("Transition")->AddComponent<BlackViewTransition>();
    t->canvasOld = inner->GetTransform();
    t->Play();
    // At 0.7 s the old screen has been switched off, but the black is still fading. A cover placed
    // inside that screen would have vanished with it and cut the fade short, so it must hang on
    // the canvas outside.
    h.Seconds(0.7f);
    ASSERT_EQ(CoversAnywhere(), 1);
    for (auto* img : FindObjectsOfType<Image>(true))
        if (img->GetGameObject()->Name() == "blackGO") {
            EXPECT_EQ(img->GetTransform()->Parent(), Canvas()->GetTransform());
            EXPECT_TRUE(img->GetGameObject()->ActiveInHierarchy()) << "still clearing the screen";
        }
}

TEST_F(ScreenTransitionTest, ScreenTransitionSwitchesUnderASecondCoverAndSendsItsFinishOnce) {
    auto* t = Box("Transition")->AddComponent<BlackScreenTransition>();
    t->canvasOld = oldScreen->GetTransform();
    t->canvasNew = newScreen->GetTransform();
    t->finishMessage = To("After");
    t->Play();
    h.Seconds(0.45f);
    EXPECT_TRUE(oldScreen->ActiveSelf());
    h.Seconds(0.1f);
    EXPECT_FALSE(oldScreen->ActiveSelf());
    EXPECT_TRUE(newScreen->ActiveSelf());
    EXPECT_FALSE(sparkles->IsPlaying());
    EXPECT_EQ(listener->after, 0);
    h.Seconds(0.5f);
    h.Frames(2);
    EXPECT_EQ(listener->after, 1);
    // The 0 shows that the cover is clear yet still there, as CoverAlpha gives -1 when none is
    // found.
    EXPECT_FLOAT_EQ(CoverAlpha(), 0) << "clear, and gone half a second later";
    h.Seconds(0.5f);
    EXPECT_EQ(CoversAnywhere(), 0);
    // The old screen shown again later carries no black.
    oldScreen->SetActive(true);
    // A long wait with the old screen active again, to show that nothing was left in it to resume
    // and that the finish message is not sent a second time.
    h.Seconds(2);
    EXPECT_EQ(CoversAnywhere(), 0);
    EXPECT_EQ(listener->after, 1);
}

TEST_F(ScreenTransitionTest, ScreenTransitionsOverlappingBothWaysLeaveNoBlack) {
    auto* there = Box("There")->AddComponent<BlackScreenTransition>();
    there->canvasOld = oldScreen->GetTransform();
    there->canvasNew = newScreen->GetTransform();
    auto* back = Box("Back")->AddComponent<BlackScreenTransition>();
    back->canvasOld = newScreen->GetTransform();
    back->canvasNew = oldScreen->GetTransform();
    there->Play();
    h.Seconds(0.6f);
    // At 0.6 s the first transition has switched but not ended, so the way back starts under its
    // black. The new screen, only just shown, is then hidden again, and a cover left inside it
    // would show up when it is reactivated below.
    back->Play();
    h.Seconds(2);
    EXPECT_TRUE(oldScreen->ActiveSelf());
    EXPECT_FALSE(newScreen->ActiveSelf());
    EXPECT_EQ(CoversAnywhere(), 0);
    newScreen->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(CoversAnywhere(), 0);
}

// A scene that goes mid-way takes its covers with it, and the banner comes back.
TEST(ScreenTransitionScene, UnloadedMidTransitionLeavesNoBlackAndTheBannerReturns) {
    // One moment while darkening, one around the switch and one while clearing.
    for (float at : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(at);
        stage::testing::Harness h;
        std::vector<std::string> banner;
        h.GetEngine().Bus().Subscribe<MyADEvent>([&](MyADEvent& e) { banner.push_back(e.EventName); }, Owner());
        ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
            {"name": "Old", "rect": {}}, {"name": "New", "rect": {}, "active": false},
            {"name": "T", "rect": {}, "components": [{"type": "BlackViewTransition",
                "canvasOld": "Canvas/Old", "canvasNew": "Canvas/New"}]})")));
        // A transition without its screens still darkens and clears, so the checks below could
        // pass on a scene that loaded wrongly.
        ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        h.Frames(1);
        EXPECT_EQ(h.Find("Canvas/T")->SendMessage("Play"), 1);
        h.Seconds(at);
        ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Other", "rect": {}})"), "Next"));
        h.Seconds(1.5f);
        EXPECT_EQ(CoversAnywhere(), 0);
        // The transition's own end is never reached in the first scene, so ShowBanner has to come
        // from the unloading; the wait of 1.5 s would also reveal a second one sent late.
        EXPECT_EQ(banner, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    }
}

}  // namespace
}  // namespace testing
}  // namespace wl
