// ClickBoom pops once, whether tapped or slid onto; PL_RandomRotate keeps turning.
#include "game/interaction/small_effects.h"

#include <gtest/gtest.h>

#include "stage/core/random.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/probe_counts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

class ClickBoomTest : public ::testing::Test {
protected:
    // Two frames run before the lookups so that the components have started and the layout is
    // settled when the bubble's centre on the screen is taken.
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        stage::testing::MessageProbe::StaticType();  // registered before scene data names it
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [
             {"name": "Field", "rect": {"pos": [0, 0], "size": [1200, 600]}, "children": [
               {"name": "Bubble", "rect": {"pos": [200, 100], "size": [150, 150]},
                "components": [{"type": "Image"},
                  {"type": "ClickBoom", "effectTemplate": {"object": "Canvas/Spark"}, "soundName": "Btn",
                   "finMessage": {"TargetGO": "Receiver", "MessageName": "Done"}}]}]},
             {"name": "Spark", "active": false, "rect": {"size": [40, 40]},
              "components": [{"type": "Image"}]}]},
          {"name": "Receiver", "components": [{"type": "MessageProbe"}]}
        ]})"));
        h.Frames(2);
        bubble = h.Find("Canvas/Field/Bubble");
        receiver = h.Find("Receiver")->GetComponent<stage::testing::MessageProbe>();
        ASSERT_TRUE(h.ScreenPointOf("Canvas/Field/Bubble", centre));
    }
    // The inactive Spark template lies directly under Canvas, not under Field, so it is not
    // counted. What is counted are the copies placed beside the bubble.
    int Sparks() const {
        int n = 0;
        for (GameObject* c : h.Find("Canvas/Field")->Children()) n += c->Name() == "Spark";
        return n;
    }

    stage::testing::Harness h;
    GameObject* bubble = nullptr;
    stage::testing::MessageProbe* receiver = nullptr;
    Vec2 centre;
};

TEST_F(ClickBoomTest, ATapPopsItOnceAndLeavesTheEffectWhereItStood) {
    ASSERT_TRUE(h.Tap("Canvas/Field/Bubble"));
    h.Frames(2);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
    ASSERT_EQ(Sparks(), 1);
    // This path finds the copy, as the template's own path is Canvas/Spark.
    GameObject* spark = h.Find("Canvas/Field/Spark");
    EXPECT_NEAR(
        Vec3::Distance(spark->GetTransform()->Position(), bubble->GetTransform()->Position()), 0,
        1e-4f);
    EXPECT_EQ(spark->GetTransform()->LocalScale().x, 1);
    // Long enough for the shrink to end. It stops at a scale of 0.1, not at 0, and it is the alpha
    // of 0 that makes the bubble vanish.
    h.Seconds(0.6f);
    EXPECT_NEAR(bubble->GetTransform()->LocalScale().x, 0.1f, 1e-4f);
    ASSERT_NE(bubble->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(bubble->GetComponent<CanvasGroup>()->alpha, 0) << "gone after shrinking";
    // It still takes the pointer while invisible; further taps do nothing.
    ASSERT_TRUE(h.Tap("Canvas/Field/Bubble"));
    // Gives a second pop the same two frames as the first one had, so that a wrongly sent message
    // or an extra spark would show in the counts.
    h.Frames(2);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
    EXPECT_EQ(Sparks(), 1);
}

// The pointer goes down away from the bubble and is not lifted until the end, so the pop must come
// from the pointer entering while it is held, not from a press or a click on the bubble.
TEST_F(ClickBoomTest, AFingerSlidingOntoItPopsItOnce) {
    // The offset is far more than the bubble's half size of 75, so the press starts clear of it.
    const Vec2 outside = centre + Vec2{-400, -300};
    h.PointerDown(outside);
    h.Frames(1);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 0);
    // Moves in eight equal parts of 50 by 37.5, one per frame, so the pointer comes onto the
    // bubble gradually. The eighth part, with a factor of 8/8, ends exactly on its centre.
    for (int i = 1; i <= 8; ++i) {
        h.PointerMove(outside + (centre - outside) * (float(i) / 8));
        h.Frames(1);
    }
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
    // Sliding off and back on, and lifting on it, add nothing.
    h.PointerMove(outside);
    // A frame after each move lets the leave and the new entry be handled separately; two moves
    // within one frame might hide the fact that the pointer was ever outside.
    h.Frames(1);
    h.PointerMove(centre);
    h.Frames(1);
    h.PointerUp(centre);
    h.Frames(1);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
    EXPECT_TRUE(bubble->GetComponent<ClickBoom>()->IsTriggered());
}

TEST(PL_RandomRotate, TurnsTowardsARandomRotationAndPicksANewOneEachInterval) {
    stage::testing::Harness h;
    // A fixed seed, set before the scene loads, gives the same random rotations in each run, so
    // the angle limits below cannot fail by chance.
    Random::Seed(5);
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Spinner", "components": [{"type": "PL_RandomRotate", "rotateEverySecond": 0.5}]}]})"));
    h.Frames(2);
    auto* spinner = h.Find("Spinner")->GetComponent<PL_RandomRotate>();
    const Quat first = spinner->Target();
    // The squares of the four parts of a rotation quaternion must add up to 1; otherwise the
    // angles measured from it would mean nothing.
    EXPECT_NEAR(first.x * first.x + first.y * first.y + first.z * first.z + first.w * first.w, 1,
                1e-4f);
    Transform* t = spinner->GetTransform();
    // The angle left to the target serves as the measure of progress. It must shrink during the
    // next 0.2 s without reaching 0.
    const float before = Quat::Angle(t->Rotation(), first);
    h.Seconds(0.2f);
    const float after = Quat::Angle(t->Rotation(), first);
    EXPECT_LT(after, before) << "closer to its target each frame";
    EXPECT_GT(after, 0.0f) << "a fraction of the way per frame, not a jump";
    EXPECT_LT(Quat::Angle(spinner->Target(), first), 0.5f) << "the same target until 0.5 s";
    // 0.2 + 0.4 = 0.6 s is past the 0.5 s interval, so one change of target has come due since the
    // first was read.
    h.Seconds(0.4f);
    // The limit of 1 degree is above the 0.5 allowed for an unchanged target, so rounding cannot
    // pass for a new one.
    EXPECT_GT(Quat::Angle(spinner->Target(), first), 1.0f) << "a new target after 0.5 s";
}

}  // namespace
