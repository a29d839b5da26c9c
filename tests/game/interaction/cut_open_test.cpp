// Something cut open: the first arrival at its trigger opens it once, 1.5 s later; Play sent
// directly opens it at once, also once.
#include "game/interaction/cut_open.h"

#include <gtest/gtest.h>

#include <string>

#include "game/interaction/my_trigger_check.h"
#include "game/interaction/trigger_activation.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"

using namespace stage;

namespace wl::testing {
namespace {

class CutOpenTest : public ViewTest {
protected:
    // Scenes name MessageProbe only as a string; this call, whose result is dropped, touches the
    // type before any scene is loaded.
    CutOpenTest() { stage::testing::MessageProbe::StaticType(); }
};

// A knot cut open: two halves, a trigger among its children and a receiver of its end.
constexpr const char* kCutScene = R"(
    {"name": "Probe", "components": [{"type": "MessageProbe"}]},
    {"name": "Knot", "rect": {}, "components": [{"type": "CutOpen",
        "left": "Canvas/Knot/Left", "right": "Canvas/Knot/Right",
        "finishMessage": {"TargetGO": "Canvas/Probe", "MessageName": "Done"}}],
     "children": [{"name": "Left", "rect": {}}, {"name": "Right", "rect": {}},
                  {"name": "Trigger", "rect": {"size": [100, 100]},
                   "components": [{"type": "BoxCollider2D", "size": [100, 100]},
                                  {"type": "TriggerActivation"}]}]})";

TEST_F(CutOpenTest, ASecondCutTriggerDoesNothing) {
    LoadCanvas(kCutScene);
    GameObject* trigger = h.Find("Canvas/Knot/Trigger");
    auto* cut = h.Find("Canvas/Knot")->GetComponent<CutOpen>();
    auto* probe = h.Find("Canvas/Probe")->GetComponent<stage::testing::MessageProbe>();
    // The scene sets no triggerActivation; CutOpen has found the one among its children.
    EXPECT_EQ(cut->triggerActivation.Get(), trigger->GetComponent<TriggerActivation>());
    const Vec3 at = trigger->GetTransform()->Position();
    ASSERT_EQ(MyTriggerCheck::HitsAt(at, {}).size(), 1u);

    trigger->GetComponent<TriggerActivation>()->Activation(trigger);
    EXPECT_TRUE(cut->IsCut());
    EXPECT_TRUE(MyTriggerCheck::HitsAt(at, {}).empty()) << "the collider is off";
    // 1 s is short of the 1.5 s delay, so the second arrival comes while the first opening is
    // still pending.
    h.Seconds(1);
    trigger->GetComponent<TriggerActivation>()->Activation(trigger);
    // Long enough for a second opening, had the second arrival started one, to have ended as well.
    h.Seconds(CutOpen::kPlayDelay + CutOpen::kSwingTime + CutOpen::kFadeTime + 2);
    ASSERT_EQ(probe->Count(), 1) << "opened once";
    // A delay restarted by the second arrival would put the message a full second later, far
    // beyond the 0.05 allowed.
    EXPECT_NEAR(probe->LastTime(),
                CutOpen::kPlayDelay + CutOpen::kSwingTime + CutOpen::kFadeTime + 1.0f / 60, 0.05f);
    EXPECT_NEAR(h.Find("Canvas/Knot/Left")->GetTransform()->EulerAngles().z, 180, 0.5f);
    EXPECT_LT(Alpha(h.Find("Canvas/Knot/Right")), 0.01f);
}

TEST_F(CutOpenTest, PlaySentDirectlyOpensAtOnceAndOnlyOnce) {
    LoadCanvas(kCutScene);
    GameObject* knot = h.Find("Canvas/Knot");
    auto* probe = h.Find("Canvas/Probe")->GetComponent<stage::testing::MessageProbe>();
    // One receiver takes AnimPlay. Play follows in the same frame as a second request, and the two
    // together open the knot once.
    EXPECT_EQ(knot->SendMessage("AnimPlay"), 1);
    knot->SendMessage("Play");
    // kPlayDelay is left out of this wait: an opening that went through the delay would not have
    // reported by now.
    h.Seconds(CutOpen::kSwingTime + CutOpen::kFadeTime + 3 * kFrame);
    EXPECT_EQ(probe->Count(), 1);
    EXPECT_NEAR(h.Find("Canvas/Knot/Right")->GetTransform()->EulerAngles().z, 180, 0.5f)
        << "-180 reads as 180";
    EXPECT_FALSE(knot->GetComponent<CutOpen>()->IsCut()) << "not cut: opened by hand";
    // Time for a second opening to show itself, had the other message started one.
    h.Seconds(3);
    EXPECT_EQ(probe->Count(), 1);
}

}  // namespace
}  // namespace wl::testing
