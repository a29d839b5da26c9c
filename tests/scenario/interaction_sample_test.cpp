// The interaction sample played by input: a sequence assembled in scene data alone runs
// from the tap through the drag, the polishing and the slide-off to its finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interaction/follow_mouse.h"
#include "game/interaction/ui_interactive_manager.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

TEST(InteractionSampleScenario, TheSequencePlaysToItsEndUnderInput) {
    stage::testing::Harness h;
    std::vector<int> indices;  // each step index the sequence passed through, in order
    bool rubbedWithSparkles = false;
    std::string failure;
    bool passed = h.PlayScript("interaction", failure, [&] {
        GameObject* game = h.Find("Canvas/Game");
        auto* m = game ? game->GetComponent<UIInteractiveManager>() : nullptr;
        if (!m) return;
        if (indices.empty() || indices.back() != m->CurrentIndex())
            indices.push_back(m->CurrentIndex());
        if (m->CurrentIndex() == 4)  // polishing: effects appear beside the step
            for (GameObject* c : h.Find("Canvas/Game/Steps")->Children())
                rubbedWithSparkles |= c->Name() == "Sparkle";
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8}))
        << "every step in turn and then finished; the sound step (1) passes within the tap's frame";
    auto* m = h.Find("Canvas/Game")->GetComponent<UIInteractiveManager>();
    EXPECT_TRUE(m->isFinish);
    EXPECT_TRUE(h.Find("Canvas/Game/Mark")->ActiveSelf());
    EXPECT_TRUE(rubbedWithSparkles) << "polishing spawned sparkles";
    auto* polish = h.Find("Canvas/Game/Steps/5 Polish")->GetComponent<FollowMouse>();
    EXPECT_GE(polish->TriggerValue(), 1);
    EXPECT_EQ(h.Find("Canvas/Game/Box/Dust")->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(h.Find("Canvas/Game/Star")->GetComponent<CanvasGroup>()->alpha, 0) << "in the box";
    EXPECT_GT(
        Screen::WorldToScreenPoint(h.Find("Canvas/Game/Sponge")->GetTransform()->Position()).x,
        float(Screen::Width()))
        << "the sponge slid off to the right";
}

}  // namespace
