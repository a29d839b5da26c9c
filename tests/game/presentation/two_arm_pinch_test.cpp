// Two arms turning in opposite directions: a turn, a snip (there and back again), a missing
// arm left out, and an arm destroyed half-way.
#include "game/presentation/two_arm_pinch.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Starts a turn or a snip on plain boxes, steps the clock and compares the angles. The first arm
// turns by minus the given angle and the second by plus, so 12 leaves them at -12 and 12.
class TwoArmPinchTest : public ViewTest {
protected:
    // The local turn about z in (-180, 180].
    static float Turn(GameObject* o) {
        // Brings a turn reported as 348 back to -12, so that the two directions differ in sign.
        // 180 stays as it is and -180 becomes 180.
        float z = o->GetTransform()->LocalEulerAngles().z;
        while (z > 180) z -= 360;
        while (z <= -180) z += 360;
        return z;
    }
};

TEST_F(TwoArmPinchTest, TheArmsTurnOppositeWaysAndBackToRest) {
    GameObject* a = Box("A");
    GameObject* b = Box("B");
    TwoArmPinch::Turn(a->GetTransform(), b->GetTransform(), 12, 0.2f);
    h.Seconds(0.1f);
    EXPECT_LT(Turn(a), -2);
    EXPECT_GT(Turn(b), 2);
    h.Seconds(0.1f + kTimeTolerance);
    EXPECT_NEAR(Turn(a), -12, 0.1f);
    EXPECT_NEAR(Turn(b), 12, 0.1f);
    // The angle is a goal measured from rest, not a step from the present position, so 0 brings
    // both arms back.
    TwoArmPinch::Turn(a->GetTransform(), b->GetTransform(), 0, 0.1f);
    h.Seconds(0.1f + kTimeTolerance);
    EXPECT_NEAR(Turn(a), 0, 0.1f);
    EXPECT_NEAR(Turn(b), 0, 0.1f);
}

TEST_F(TwoArmPinchTest, AMissingArmIsLeftOutAndKillStopsBoth) {
    GameObject* b = Box("B");
    auto turns = TwoArmPinch::Turn(nullptr, b->GetTransform(), 10, 0.2f);
    EXPECT_FALSE(turns.first.IsAlive());
    EXPECT_TRUE(turns.second.IsAlive());
    h.Seconds(0.05f);
    turns.Kill();
    const float stopped = Turn(b);
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Turn(b), stopped) << "killed half-way";
    // Shows that the arm was caught on its way to 10, and had not simply arrived before the kill.
    EXPECT_LT(stopped, 9);
}

// Both angles are measured from rest: the first arm goes to -15 and then to 5, not to -10, and the
// second mirrors it.
TEST_F(TwoArmPinchTest, ASnipTurnsThereThenToItsSecondAngle) {
    GameObject* a = Box("A");
    GameObject* b = Box("B");
    TwoArmPinch::Snip(a->GetTransform(), b->GetTransform(), 15, 0.3f, -5, 0.2f);
    h.Seconds(0.3f - 2 * kFrame);
    EXPECT_LT(Turn(a), -12);
    EXPECT_GT(Turn(b), 12);
    h.Seconds(0.2f + 2 * kFrame + kTimeTolerance);
    EXPECT_NEAR(Turn(a), 5, 0.1f);
    EXPECT_NEAR(Turn(b), -5, 0.1f);
}

// Unlike Turn, Snip does nothing when an arm is missing at the start.
TEST_F(TwoArmPinchTest, ASnipNeedsBothArmsAndFollowsTheSecondArmWhenOneIsDestroyed) {
    GameObject* a = Box("A");
    TwoArmPinch::Snip(a->GetTransform(), nullptr, 15, 0.3f, -5, 0.2f);
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(Turn(a), 0) << "one arm alone does not snip";

    struct Case {
        bool destroyFirst;
        float survivor;  // where the other arm ends
    } cases[] = {{true, -5}, {false, -15}};
    // The arm goes at 0.1 s, during the first turn. The second arm alone still makes both turns
    // and ends at -5. The first alone finishes its turn to -15 and stays there, because the way
    // back waits on the second arm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyFirst ? "first destroyed" : "second destroyed");
        GameObject* first = Box("First");
        GameObject* second = Box("Second");
        TwoArmPinch::Snip(first->GetTransform(), second->GetTransform(), 15, 0.3f, -5, 0.2f);
        h.Seconds(0.1f);
        stage::Destroy(c.destroyFirst ? first : second);
        h.Seconds(0.6f);
        GameObject* other = c.destroyFirst ? second : first;
        EXPECT_NEAR(Turn(other), c.survivor, 0.1f);
    }
}

}  // namespace
}  // namespace wl::testing
