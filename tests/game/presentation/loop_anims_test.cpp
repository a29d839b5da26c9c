// The looping decorations: pulse, float, hop, blink, rock, spin, clouds, breathing, the path
// mover, the idle reminder and the display stepper.
#include <gtest/gtest.h>

#include <cmath>

#include "game/interaction/ui_interactive_manager.h"
#include "game/interaction/ui_step_anims.h"
#include "game/presentation/drift_anims.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/ui_rotate_anims.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Stands in for a controller and counts how often the path mover's final message reaches it.
class Arrivals : public Component {
    STAGE_COMPONENT(Arrivals, Component)
public:
    int count = 0;
    void Arrived() { ++count; }
};
STAGE_REGISTER(Arrivals) {
    // Messages find their method by its registered name, so without this line "Arrived" would not
    // reach the component.
    t.Method("Arrived", &Arrivals::Arrived);
}

class LoopAnimsTest : public ::testing::Test {
protected:
    // Takes the JSON of one or more objects, separated by commas, and places them under a canvas
    // of 1920 by 1080. The screen is given the same size first, and tests that compare world
    // positions rely on 100 canvas units making one world unit.
    void Load(const std::string& children) {
        Screen::SetSize(1920, 1080);
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [)" + children +
                                    R"(]}]})"));
        h.Frames(1);
    }
    Transform* T(const std::string& path) { return h.Find(path)->GetTransform(); }
    // Maps an angle reported from 0 to 360 onto a signed one, so 350 becomes -10 and tilts to
    // either side can be compared with zero.
    static float SignedZ(Transform* t) {
        float z = t->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    stage::testing::Harness h;
};

TEST_F(LoopAnimsTest, PulseStopEndsAtScaleOne) {
    // Equal minimum and maximum durations take the randomness out, so each turn lasts exactly 0.5
    // s.
    Load(R"({"name": "Btn", "rect": {"size": [100, 100]},
             "components": [{"type": "UIScaleAnim", "durationMin": 0.5, "durationMax": 0.5}]})");
    h.Seconds(0.3f);
    EXPECT_GT(T("Canvas/Btn")->LocalScale().x, 1.02f) << "growing towards the max";
    // At 0.8 s in total the pulse is 0.3 s into its second turn and must have left the maximum
    // again.
    h.Seconds(0.5f);
    EXPECT_LT(T("Canvas/Btn")->LocalScale().x, 1.08f) << "then back towards the min";
    h.Find("Canvas/Btn")->GetComponent<UIScaleAnim>()->Stop();
    h.Seconds(0.6f);
    EXPECT_EQ(T("Canvas/Btn")->LocalScale(), (Vec3{1, 1, 1}));
    // Waiting several turn lengths more would reveal a pulse that Stop had ended just for the
    // moment.
    h.Seconds(2);
    EXPECT_EQ(T("Canvas/Btn")->LocalScale(), (Vec3{1, 1, 1})) << "the pulse does not resume";
}

TEST_F(LoopAnimsTest, APulseRemovedMidTurnLetsTheTurnEndAndStartsNoOther) {
    Load(R"({"name": "Btn", "rect": {"size": [100, 100]},
             "components": [{"type": "UIScaleAnim", "durationMin": 0.5, "durationMax": 0.5}]})");
    Transform* t = T("Canvas/Btn");
    h.Seconds(0.3f);
    DestroyImmediate(h.Find("Canvas/Btn")->GetComponent<UIScaleAnim>());
    // At 0.6 s the 0.5 s turn has run out. The tween outlives its component, but its completion
    // must not start the next turn on a component that is gone.
    h.Seconds(0.3f);
    const Vec3 end = t->LocalScale();
    EXPECT_GT(end.x, 1.02f) << "the turn it was in reached the max";
    EXPECT_FALSE(TweenManager::Get().IsTweening(t)) << "its completion started no turn back";
    h.Seconds(1);
    EXPECT_EQ(t->LocalScale(), end);
}

TEST_F(LoopAnimsTest, FloatMovesBetweenItsBoundsStartingUpwards) {
    Load(R"({"name": "Cloud", "rect": {"pos": [0, 100], "size": [100, 100]},
             "components": [{"type": "UIMoveAnim", "OffsetY": 25, "timeMin": 1, "timeMax": 1}]})");
    auto* anim = h.Find("Canvas/Cloud")->GetComponent<UIMoveAnim>();
    // The bounds lie OffsetY to either side of the starting height, here 100 + 25 and 100 - 25.
    EXPECT_EQ(anim->startY, 125);
    EXPECT_EQ(anim->endY, 75);
    // Both start far outside the reachable range, so the first sample replaces them.
    float low = 1000, high = -1000;
    h.Frames(2);
    EXPECT_GT(T("Canvas/Cloud")->LocalPosition().y, 100) << "upwards first";
    // These 240 frames are 4 s, several times the 1 s move time, so both bounds are reached and
    // sampled.
    for (int f = 0; f < 60 * 4; ++f) {
        h.Frames(1);
        low = std::min(low, T("Canvas/Cloud")->LocalPosition().y);
        high = std::max(high, T("Canvas/Cloud")->LocalPosition().y);
    }
    EXPECT_NEAR(high, 125, 0.5f);
    EXPECT_NEAR(low, 75, 0.5f);
}

TEST_F(LoopAnimsTest, CloudHalfWayAcrossNeedsHalfTheDriftTime) {
    // The canvas spans the screen, 19.2 world units; the cloud is 2 wide and starts in the middle.
    Load(R"({"name": "Cloud", "rect": {"pos": [0, 200], "size": [200, 100]},
             "components": [{"type": "Cloud2DMoveAnim", "durationMin": 10, "durationMax": 10}]})");
    auto* cloud = h.Find("Canvas/Cloud")->GetComponent<Cloud2DMoveAnim>();
    // Both end points lie a full cloud width outside the screen, 19.2 + 2 * 2 = 23.2 units apart.
    // At 10 s a pass the cloud drifts 2.32 units a second and needs 5 s from the middle.
    const float left = cloud->leftPos.x, right = cloud->rightPos.x;
    EXPECT_NEAR(right - left, 19.2f + 4, 1e-3f) << "the screen and a cloud width beyond each side";
    const float halfway = (left + right) / 2;
    EXPECT_NEAR(T("Canvas/Cloud")->Position().x, halfway, 0.05f) << "one frame on";
    // About 4.92 s have passed with the loading frame, just under the 5 s that half the way takes.
    h.Seconds(4.9f);
    EXPECT_LT(T("Canvas/Cloud")->Position().x, right - 0.05f);
    // At about 5.12 s the cloud has wrapped to the left and drifted some 0.28 units, inside the
    // 0.5 allowed. Had the first pass used the full 10 s for half the way, the cloud would still
    // be right of the middle.
    h.Seconds(0.2f);
    EXPECT_LT(T("Canvas/Cloud")->Position().x, left + 0.5f)
        << "through the first pass and back in from the left";
    h.Seconds(5);
    EXPECT_NEAR(T("Canvas/Cloud")->Position().x, halfway, 0.3f)
        << "a full pass takes the whole drift time";
}

TEST_F(LoopAnimsTest, ReminderNeverShakesWhileInactiveAndSoonAfterActivation) {
    Load(R"({"name": "Btn", "active": false, "rect": {"size": [100, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILongTimeReminder"}]})");
    // This is far longer than the idle time that brings on a shake in an active button, so time
    // spent inactive must not count.
    h.Seconds(12);
    EXPECT_EQ(SignedZ(T("Canvas/Btn")), 0);
    h.Find("Canvas/Btn")->SetActive(true);
    float most = 0;
    // The shake swings both ways and is short, so the largest tilt over 300 frames, 5 s, is kept
    // instead of reading the angle once.
    for (int f = 0; f < 60 * 5; ++f) {
        h.Frames(1);
        most = std::max(most, std::fabs(SignedZ(T("Canvas/Btn"))));
    }
    EXPECT_GT(most, 5) << "shaken within 5 s of activation";
}

TEST_F(LoopAnimsTest, ReminderIsHeldOffByClicks) {
    Load(R"({"name": "Btn", "rect": {"size": [100, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILongTimeReminder"}]})");
    float most = 0;
    // Six taps 1.5 s apart span 9 s. A reminder that ignored clicks would have shaken in that
    // time, as the 5.5 s wait below shows.
    for (int i = 0; i < 6; ++i) {
        h.Seconds(1.5f);
        ASSERT_TRUE(h.Tap("Canvas/Btn"));
        most = std::max(most, std::fabs(SignedZ(T("Canvas/Btn"))));
    }
    EXPECT_EQ(most, 0);
    // The angle is read at one instant, so this wait has to end while the shake is under way.
    h.Seconds(5.5f);
    EXPECT_NE(SignedZ(T("Canvas/Btn")), 0);
}

TEST_F(LoopAnimsTest, SpinTurnsClockwiseAndAnticlockwiseAfterANegativeSpeed) {
    Load(
        R"({"name": "Wheel", "rect": {"size": [100, 100]}, "components": [{"type": "UIRotate"}]})");
    // Adds up the turn frame by frame, since the reported angle wraps at 360. A step from 5 to 335
    // gives 330, which is corrected to -30. This holds as long as one frame turns the wheel less
    // than 180 degrees.
    auto turned = [&](float seconds) {
        float total = 0, last = T("Canvas/Wheel")->LocalEulerAngles().z;
        for (int f = 0; f < int(seconds * 60); ++f) {
            h.Frames(1);
            float z = T("Canvas/Wheel")->LocalEulerAngles().z;
            float d = z - last;
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            total += d;
            last = z;
        }
        return total;
    };
    EXPECT_NEAR(turned(1), -300, 10) << "clockwise: 30 degrees every 0.1 s";
    // A positive speed turns clockwise, which lowers z, so a negative one has to raise it by the
    // same 300 degrees a second.
    h.Find("Canvas/Wheel")->GetComponent<UIRotate>()->SetSpeedAndRestart(-30);
    EXPECT_NEAR(turned(1), 300, 10) << "anticlockwise";
}

TEST_F(LoopAnimsTest, HopLoopsOnceAtATimeAndStops) {
    Load(R"({"name": "Frog", "rect": {"pos": [0, 0], "size": [100, 100]},
             "components": [{"type": "UIJumpAnim", "durationMin": 0.5, "durationMax": 0.5, "jumpPower": 40}]})");
    auto* jump = h.Find("Canvas/Frog")->GetComponent<UIJumpAnim>();
    // Half of a 0.5 s hop puts the frog near the top of its arc, above half the jump power of 40.
    h.Seconds(0.25f);
    EXPECT_GT(T("Canvas/Frog")->LocalPosition().y, 20);
    jump->Play();  // restarting must not leave a second chain hopping along
    // About four more hops pass, time enough for a leftover second chain to carry on after Stop.
    h.Seconds(2.1f);
    jump->Stop();
    // The height is read after Stop and compared with itself a second later. The test asks for
    // stillness, not for a landing at the starting height.
    const float y = T("Canvas/Frog")->LocalPosition().y;
    h.Seconds(1);
    EXPECT_EQ(T("Canvas/Frog")->LocalPosition().y, y) << "no hop after Stop";
}

TEST_F(LoopAnimsTest, BlinkFadesOutAndInAgain) {
    Load(
        R"({"name": "Star", "rect": {"size": [100, 100]}, "components": [{"type": "UIFadeAnim", "duration": 0.5}]})");
    // The scene gives the star no CanvasGroup, so one must have been added before this first runs.
    // The lookup is not guarded against a missing group.
    auto alpha = [&] { return h.Find("Canvas/Star")->GetComponent<CanvasGroup>()->alpha; };
    // Each fade takes 0.5 s, so the star is dark at 0.5 s, bright at 1 s and about half faded at
    // 1.25 s.
    h.Seconds(0.5f);
    EXPECT_LT(alpha(), 0.05f);
    h.Seconds(0.5f);
    EXPECT_GT(alpha(), 0.95f);
    h.Seconds(0.25f);
    EXPECT_NEAR(alpha(), 0.5f, 0.1f);
}

TEST_F(LoopAnimsTest, RockTurnsBetweenItsAnglesAfterRandomPauses) {
    Load(R"({"name": "Bell", "rect": {"size": [100, 100]},
             "components": [{"type": "UILoopRotateAnim", "angleZMin": -10, "angleZMax": 10,
                             "delayMin": 0.2, "delayMax": 0.2, "m_duration": 0.3}]})");
    // A 0.2 s pause and a 0.3 s turn end at 0.5 s, and the next turn starts at 0.7 s. The reading
    // at 0.6 s falls in that pause.
    h.Seconds(0.6f);
    EXPECT_NEAR(SignedZ(T("Canvas/Bell")), -10, 0.1f);
    // The second turn runs from 0.7 to 1.0 s and its pause lasts until 1.2 s, so at 1.15 s the
    // bell rests at the other angle.
    h.Seconds(0.55f);
    EXPECT_NEAR(SignedZ(T("Canvas/Bell")), 10, 0.1f);
}

TEST_F(LoopAnimsTest, PathMoverVisitsEachPointThenSendsItsMessage) {
    // Each entry of timeArray is the time for the leg to the point at the same index, 1 s to P1
    // and then 0.5 s to P2.
    Load(R"({"name": "P1", "rect": {"pos": [300, 0], "size": [10, 10]}},
            {"name": "P2", "rect": {"pos": [300, 300], "size": [10, 10]}},
            {"name": "Ctrl", "rect": {"size": [10, 10]}, "components": [{"type": "Arrivals"}]},
            {"name": "Bee", "rect": {"size": [50, 50]},
             "components": [{"type": "UIMovePath", "posArray": ["Canvas/P1", "Canvas/P2"], "timeArray": [1, 0.5],
                             "finMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Arrived"}}]})");
    h.Find("Canvas/Bee")->GetComponent<UIMovePath>()->Move();
    // Just past the first leg. P1 and P2 share the same x, so x stays exact although the second
    // leg has already begun.
    h.Seconds(1.02f);
    EXPECT_NEAR(T("Canvas/Bee")->Position().x, T("Canvas/P1")->Position().x, 1e-3f);
    EXPECT_EQ(h.Find("Canvas/Ctrl")->GetComponent<Arrivals>()->count, 0);
    // At 1.52 s both legs, 1.5 s together, are over and the message must have been sent once.
    h.Seconds(0.5f);
    EXPECT_NEAR(T("Canvas/Bee")->Position().y, T("Canvas/P2")->Position().y, 1e-3f);
    EXPECT_EQ(h.Find("Canvas/Ctrl")->GetComponent<Arrivals>()->count, 1);
}

TEST_F(LoopAnimsTest, BreathingKeepsTheBottomEdgeInPlace) {
    Load(R"({"name": "Girl", "rect": {"pos": [0, -100], "size": [200, 400]},
             "components": [{"type": "CharacterSampleAnim_idle", "timeMin": 1, "timeMax": 1, "sizeMax": 1.1, "sizeMin": 0.9}]})");
    // Near the end of the 1 s growth the scale is close to its 1.1 maximum, where an uncorrected
    // bottom edge would be furthest off.
    h.Seconds(0.95f);
    Vec3 corners[4];
    h.Find("Canvas/Girl")->GetRectTransform()->GetWorldCorners(corners);
    EXPECT_GT(T("Canvas/Girl")->LocalScale().x, 1.09f);
    // The bottom edge starts at -100 - 200 = -300, or -3 world units. Growing about the centre
    // alone would push it to -100 - 220 = -320, so the object has to move up as it grows.
    EXPECT_NEAR(corners[0].y, (-100 - 200) * 0.01f, 2e-3f) << "the feet stay where they were";
}

}  // namespace

namespace {

TEST_F(LoopAnimsTest, StepperHidesOneDisplayThenShowsTheNextAndPlaysItsSequence) {
    Load(
        R"({"name": "Page1", "rect": {"size": [100, 100]}, "components": [{"type": "ViewItemDisplay", "HideAtStart": false}]},
            {"name": "Page2", "rect": {"size": [100, 100]},
             "components": [{"type": "ViewItemDisplay"}, {"type": "UIInteractiveManager", "AutoPlayFirst": false}],
             "children": [{"name": "Wait", "components": [{"type": "CallExternalMethod"}]}]},
            {"name": "Stepper", "components": [{"type": "UIButtonChange",
              "viewItems": [{"object": "Canvas/Page1", "component": "ViewItemDisplay"},
                            {"object": "Canvas/Page2", "component": "ViewItemDisplay"}]}]})");
    auto* stepper = h.Find("Canvas/Stepper")->GetComponent<UIButtonChange>();
    auto* second = h.Find("Canvas/Page2")->GetComponent<UIInteractiveManager>();
    // The index moves on to 1 at once, while the next display's sequence starts after a delay. The
    // checks at 0.7 and 0.9 s bracket it.
    stepper->Play();
    EXPECT_EQ(stepper->index, 1);
    h.Seconds(0.7f);
    EXPECT_FALSE(second->isPlaying());
    h.Seconds(0.2f);
    EXPECT_TRUE(second->isPlaying()) << "0.8 s later the next display's sequence plays";
    EXPECT_TRUE(h.Find("Canvas/Page2")->GetComponent<ViewItemDisplay>()->isShowing());
    // The second of two displays is already current, so this step has none to go to. The log is
    // read after the delay has passed again.
    stepper->Play();
    h.Seconds(0.9f);
    EXPECT_TRUE(Log::Contains("OutOfRange")) << "stepping past the last display";
}

TEST_F(LoopAnimsTest, ChangeScaleBakesScalesIntoSizes) {
    Load(R"({"name": "Root", "rect": {"size": [200, 100], "scale": 2},
             "components": [{"type": "ChangeScaleScript"}],
             "children": [{"name": "Child", "rect": {"pos": [10, 0], "size": [50, 40], "scale": [3, 1, 1]}},
                          {"name": "Fill", "rect": {"stretch": true, "scale": 2}}]})");
    // Taken before the scales are baked, as the place the child has to keep.
    const Vec3 childWorld = T("Canvas/Root/Child")->Position();
    h.Find("Canvas/Root")->GetComponent<ChangeScaleScript>()->ChangeScale();
    auto* root = h.Find("Canvas/Root")->GetRectTransform();
    // The root's 200 by 100 at scale 2 becomes 400 by 200 at scale 1.
    EXPECT_EQ(root->sizeDelta, (Vec2{400, 200}));
    EXPECT_EQ(root->LocalScale(), (Vec3{1, 1, 1}));
    // The child's width is 50 * 3 * 2 = 300 and its height 40 * 1 * 2 = 80, because the parent's
    // scale no longer reaches it.
    EXPECT_EQ(h.Find("Canvas/Root/Child")->GetRectTransform()->sizeDelta, (Vec2{300, 80}))
        << "its own scale and its parent's: it looks the same";
    EXPECT_EQ(T("Canvas/Root/Child")->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(h.Find("Canvas/Root/Fill")->GetRectTransform()->LocalScale(), (Vec3{1, 1, 1}))
        << "a stretched rectangle only loses its scale";
    EXPECT_NEAR(T("Canvas/Root/Child")->Position().x, childWorld.x, 1e-4f)
        << "children keep their place";
    // No helper object of this name may stay behind on the canvas, and the root must still have
    // its two children, neither lost nor doubled.
    EXPECT_EQ(h.Find("Canvas/tempGO"), nullptr);
    EXPECT_EQ(h.Find("Canvas/Root")->ChildCount(), 2u);
}

}  // namespace
