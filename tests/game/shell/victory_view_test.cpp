// The victory panel and the completion check of a group of drop targets.
#include "game/shell/victory_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/interaction/item_finish.h"
#include "game/interaction/step_finish.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/view_display.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

class CompletionTest : public ViewTest {
protected:
    // Touches the probe's type before a test loads JSON that names "MessageProbe" as a component.
    CompletionTest() { stage::testing::MessageProbe::StaticType(); }
    static int Played(const std::string& group) { return stage::testing::PlayedCount(group); }
};

TEST_F(CompletionTest, VictoryTwiceRestartsTheShowAndPlaysTheSoundTwice) {
    // Confetti has a particle system that does not start by itself; Glow has none. Both are listed
    // as particles by full path, so the two cases run through the same code.
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Victory", "rect": {},
        "components": [{"type": "ViewDisplay"}, {"type": "VictoryView",
                        "particles": ["Canvas/Victory/Confetti", "Canvas/Victory/Glow"]}],
        "children": [{"name": "group_fade", "rect": {}, "children": [{"name": "Panel", "rect": {}}]},
                     {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                     {"name": "Glow", "rect": {}}]})")));
    // A misspelt component or field in the JSON would otherwise show up later as a puzzling
    // failure.
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    VictoryView* view = VictoryView::Instance();
    ASSERT_NE(view, nullptr);
    auto* display = view->GetComponent<ViewDisplay>();
    GameObject* panel = h.Find("Canvas/Victory/group_fade/Panel");
    EXPECT_LT(Alpha(panel), 0.1f) << "hidden from creation";
    EXPECT_FALSE(h.Find("Canvas/Victory/Confetti")->ActiveSelf()) << "particles start off";

    view->Victory();
    // The second Victory falls into the running show. It has to start over and still end with the
    // panel visible, not toggle it away.
    h.Seconds(0.3f);
    view->Victory();
    h.Seconds(2);
    EXPECT_EQ(Played("成功通关"), 2);
    EXPECT_TRUE(display->isShowing());
    EXPECT_GT(Alpha(panel), 0.9f);
    EXPECT_TRUE(h.Find("Canvas/Victory/Confetti")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(h.Find("Canvas/Victory/Glow")->ActiveSelf())
        << "one without particles is only activated";

    // Reverses the show: the panel fades out and the particle objects are switched off again.
    view->Stop();
    h.Seconds(2);
    EXPECT_LT(Alpha(panel), 0.1f);
    EXPECT_FALSE(h.Find("Canvas/Victory/Confetti")->ActiveSelf());
}

TEST_F(CompletionTest, VictoryViewCtrlOnlyLogs) {
    ASSERT_TRUE(h.LoadSceneJson(
        CanvasScene(R"({"name": "Ctrl", "components": [{"type": "VictoryViewCtrl"}]})")));
    // The controller has no panel or particles in this scene, so Show must manage without them.
    ASSERT_NE(VictoryViewCtrl::Instance(), nullptr);
    VictoryViewCtrl::Instance()->Show();
    EXPECT_TRUE(Log::Contains("Victory"));
}

TEST_F(CompletionTest, StepFinishWithoutItemsSendsOnTheFirstCheck) {
    ASSERT_TRUE(h.LoadSceneJson(
        CanvasScene(R"({"name": "Receiver", "components": [{"type": "MessageProbe"}]},
        {"name": "Step", "components": [{"type": "StepFinish",
          "finishMessage": {"TargetGO": "Canvas/Receiver", "MessageName": "Done"}}]})")));
    h.Frames(1);
    auto* probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
    // With no items nothing is left to wait for, so the check passes at once, sends "Done" and
    // plays the sound.
    h.Find("Canvas/Step")->GetComponent<StepFinish>()->FinishCheck();
    EXPECT_EQ(probe->Count(), 1);
    EXPECT_EQ(Played("hecai"), 1);
}

TEST_F(CompletionTest, StepFinishWaitsForEveryItemAndEachItemRetiresItsTarget) {
    ASSERT_TRUE(h.LoadSceneJson(
        CanvasScene(R"({"name": "Receiver", "components": [{"type": "MessageProbe"}]},
        {"name": "Step", "rect": {}, "components": [{"type": "StepFinish",
          "finishMessage": {"TargetGO": "Canvas/Receiver", "MessageName": "Done"}}],
         "children": [{"name": "Shelf", "rect": {}, "children": [
            {"name": "A", "rect": {}, "components": [{"type": "BoxCollider2D"}, {"type": "ItemFinish"},
                                                      {"type": "MessageProbe"}]},
            {"name": "B", "rect": {}, "active": false, "components": [{"type": "ItemFinish"}]}]}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* step = h.Find("Canvas/Step")->GetComponent<StepFinish>();
    // Items are gathered from all depths below the step, here two levels down. Leaving out the
    // inactive B would let the step finish after A alone.
    EXPECT_EQ(step->items.size(), 2u) << "inactive items are counted too";
    auto* probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
    int triggered = 0;
    auto* a = h.Find("Canvas/Step/Shelf/A")->GetComponent<ItemFinish>();
    // Counts the event itself, since isFinish would look the same after one arrival or two.
    a->TriggerEvent.AddListener([&] { ++triggered; });

    // A's JSON does not list this component. The pointer is good only until the next frame, when
    // the finished item loses it; the later checks look it up again.
    auto* target = h.Find("Canvas/Step/Shelf/A")->GetComponent<TriggerActivation>();
    ASSERT_NE(target, nullptr) << "added on start";
    target->Activation(h.Find("Canvas/Receiver"));  // the dragged thing arrives
    // The component is still there until the frame ends, so its removal cannot stop this hit; the
    // item itself has to ignore it.
    target->Activation(h.Find("Canvas/Receiver"));  // a second hit in the same frame
    h.Frames(1);
    EXPECT_TRUE(a->isFinish);
    EXPECT_EQ(triggered, 1) << "only the first arrival counts";
    EXPECT_EQ(h.Find("Canvas/Step/Shelf/A")->GetComponent<TriggerActivation>(), nullptr);
    EXPECT_EQ(h.Find("Canvas/Step/Shelf/A")->GetComponent<Collider2D>(), nullptr)
        << "no longer a target";
    // The probe on A lacks a "Show" handler, so the message sent on finishing must pass it by
    // without being counted.
    EXPECT_EQ(h.Find("Canvas/Step/Shelf/A")->GetComponent<stage::testing::MessageProbe>()->Count(),
              0)
        << "\"Show\" reaches only receivers that have it";
    // A is done but B is not, so the step has to stay silent.
    EXPECT_EQ(probe->Count(), 0);

    // B is inactive and is finished by a direct call. The count is right with no frame between, so
    // the item reports to its step within Finish.
    h.Find("Canvas/Step/Shelf/B")->GetComponent<ItemFinish>()->Finish();
    EXPECT_EQ(probe->Count(), 1);
    EXPECT_EQ(Played("hecai"), 1);
    // The step does not remember having sent, so a caller that wants one message must check once.
    step->FinishCheck();
    EXPECT_EQ(probe->Count(), 2) << "every further check sends again";
}

}  // namespace
}  // namespace wl::testing
