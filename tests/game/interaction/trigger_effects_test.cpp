// Effects around drop targets: pictures that swap on a hit, and items that pulse while
// their targets are open.
#include "game/interaction/trigger_effects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/interaction/guide.h"
#include "game/interaction/trigger_activation.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// The two components cover both ways to name the pictures. Listed gives them in tranArray1 (before
// the hit) and tranArray2 (after it), while ByChildren leaves both arrays out and falls back on
// its first child as before and its second as after. Both follow the TriggerActivation on their
// parent, Cup.
TEST(DisplayChangeWithTrigger, SwapsItsPicturesWhenTheTargetIsHit) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Cup", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}],
         "children": [
           {"name": "Listed", "rect": {"size": [10, 10]}, "components": [{"type": "DisplayChangeWithTrigger",
              "tranArray1": ["Canvas/Cup/Listed/Empty"], "tranArray2": ["Canvas/Cup/Listed/Full", "Canvas/Cup/Listed/Steam"]}],
            "children": [{"name": "Empty", "rect": {"size": [10, 10]}}, {"name": "Full", "rect": {"size": [10, 10]}},
                         {"name": "Steam", "rect": {"size": [10, 10]}}]},
           {"name": "ByChildren", "rect": {"size": [10, 10]}, "components": [{"type": "DisplayChangeWithTrigger"}],
            "children": [{"name": "Before", "rect": {"size": [10, 10]}}, {"name": "After", "rect": {"size": [10, 10]}}]}]}]}]})"));
    // The components set their starting pictures in these frames, so the alphas must not be read
    // earlier.
    h.Frames(2);
    auto alpha = [&](const std::string& path) {
        auto* group = h.Find("Canvas/Cup/" + path)->GetComponent<CanvasGroup>();
        // A missing CanvasGroup gives -1, which matches neither 0 nor 1, so the check fails with a
        // readable value instead of crashing on a null pointer.
        return group ? group->alpha : -1.0f;
    };
    EXPECT_EQ(alpha("Listed/Empty"), 1);
    EXPECT_EQ(alpha("Listed/Full"), 0);
    EXPECT_EQ(alpha("Listed/Steam"), 0);
    EXPECT_EQ(alpha("ByChildren/Before"), 1);
    EXPECT_EQ(alpha("ByChildren/After"), 0);
    // The hit is made directly, with no item passed. No frame runs before the checks, so the swap
    // has to be immediate and not a fade.
    h.Find("Canvas/Cup")->GetComponent<TriggerActivation>()->Activation(nullptr);
    EXPECT_EQ(alpha("Listed/Empty"), 0);
    EXPECT_EQ(alpha("Listed/Full"), 1);
    EXPECT_EQ(alpha("Listed/Steam"), 1);
    EXPECT_EQ(alpha("ByChildren/Before"), 0);
    EXPECT_EQ(alpha("ByChildren/After"), 1);
}

// Both targets start with their colliders off. Plate also has a CanvasGroup that lets raycasts
// through and Bowl has none, so Play has to open targets of either kind.
TEST(RepeatedlyDragItemToChange, PlayOpensTheTargetsAndPulsesTheItemsUntilStopped) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Items", "rect": {"size": [10, 10]}, "children": [
          {"name": "Cookie", "rect": {"size": [50, 50]}}, {"name": "Cake", "rect": {"size": [50, 50]}}]},
        {"name": "Plates", "rect": {"size": [10, 10]}, "children": [
          {"name": "Plate", "rect": {"size": [80, 80]},
           "components": [{"type": "BoxCollider2D", "enabled": false},
                          {"type": "CanvasGroup", "blocksRaycasts": false}]},
          {"name": "Bowl", "rect": {"size": [80, 80]}, "components": [{"type": "BoxCollider2D", "enabled": false}]}]},
        {"name": "Game", "components": [{"type": "RepeatedlyDragItemToChange",
          "DragItemParent": "Canvas/Items", "TargetParent": "Canvas/Plates"}]}]}]})"));
    h.Frames(2);
    auto* game = h.Find("Canvas/Game")->GetComponent<RepeatedlyDragItemToChange>();
    game->Play();
    for (const char* target : {"Canvas/Plates/Plate", "Canvas/Plates/Bowl"})
        EXPECT_TRUE(h.Find(target)->GetComponent<BoxCollider2D>()->Enabled()) << target;
    EXPECT_TRUE(h.Find("Canvas/Plates/Plate")->GetComponent<CanvasGroup>()->blocksRaycasts);
    Transform* cookie = h.Find("Canvas/Items/Cookie")->GetTransform();
    // The starting values lie outside the expected range of 0.9 to 1.1 on the far side, so the
    // first sample replaces both.
    float biggest = 0, smallest = 2;
    // The loop must be long enough to take in both ends of the pulse, because its extremes are
    // checked afterwards. A slower pulse would need more frames here.
    for (int i = 0; i < 150; ++i) {
        h.Frames(1);
        if (i == 20) game->Play();  // already pulsing: no restart
        biggest = std::max(biggest, cookie->LocalScale().x);
        smallest = std::min(smallest, cookie->LocalScale().x);
        // The pulse must leave the depth scale alone. An assertion ends the test at the first bad
        // frame instead of reporting the same failure for each later one.
        ASSERT_EQ(cookie->LocalScale().z, 1);
    }
    EXPECT_NEAR(biggest, 1.1f, 0.01f);
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_TRUE(game->IsAnimPlaying());
    // The scale and IsAnimPlaying are read only after a wait of 1.5 s, so the items may take a
    // moment to settle back at 1 and need not snap there. The pulse ran on both items, so both are
    // checked.
    game->AnimStop();
    h.Seconds(1.5f);
    EXPECT_NEAR(cookie->LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(h.Find("Canvas/Items/Cake")->GetTransform()->LocalScale().x, 1, 1e-3f);
    EXPECT_FALSE(game->IsAnimPlaying());
}

// The guide hand glides from the first item to the first target still open: at Play, again
// after every idle spell, to the next target once one is closed, and no more after AnimStop.
TEST(RepeatedlyDragItemToChange, GuideWhenIdleShowsTheDragToTheFirstOpenTargetUntilStopped) {
    stage::testing::Harness h;
    // Both stars start with their colliders off, so no target is open until Play switches them on.
    // The Guide template is needed too, since the hand belongs to it.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Items", "rect": {"size": [10, 10]}, "children": [{"name": "Jar", "rect": {"pos": [500, -300], "size": [50, 50]}}]},
        {"name": "Stars", "rect": {"size": [10, 10]}, "children": [
          {"name": "S1", "rect": {"pos": [-300, 200], "size": [80, 80]}, "components": [{"type": "BoxCollider2D", "enabled": false}]},
          {"name": "S2", "rect": {"pos": [0, 300], "size": [80, 80]}, "components": [{"type": "BoxCollider2D", "enabled": false}]}]},
        {"name": "Game", "components": [{"type": "RepeatedlyDragItemToChange", "guideWhenIdle": true,
          "DragItemParent": "Canvas/Items", "TargetParent": "Canvas/Stars"}]}]},
      {"template": "Templates/Guide"}]})"));
    h.Frames(2);
    Guide* guide = Guide::Instance();
    ASSERT_NE(guide, nullptr);
    auto* game = h.Find("Canvas/Game")->GetComponent<RepeatedlyDragItemToChange>();
    auto shown = [&] { return guide->hand->GetGameObject()->ActiveSelf(); };
    EXPECT_FALSE(shown());
    game->Play();
    // No frame has run since Play, so the first hint must come from inside that call and not from
    // the idle timer.
    EXPECT_TRUE(shown()) << "the first hint at once";
    // A target counts as open while its collider is enabled, and the first one is found in child
    // order, so S1 comes before S2.
    EXPECT_EQ(game->FirstOpenTarget(), h.Find("Canvas/Stars/S1")->GetTransform());
    h.Seconds(3);
    EXPECT_FALSE(shown()) << "a glide ends by itself";
    // Together with the 3 s above this is kHintIdle + 0.1 s after Play. The idle spell is thus
    // counted from the start of the last hint, not from the end of its glide. A count from the
    // glide's end would not be up yet.
    h.Seconds(RepeatedlyDragItemToChange::kHintIdle - 2.9f);
    EXPECT_TRUE(shown()) << "and comes again while the child waits";
    // Switching the collider off stands for a target that has been filled. FirstOpenTarget must
    // look at the colliders afresh on each call, as no frame runs in between.
    h.Find("Canvas/Stars/S1")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(game->FirstOpenTarget(), h.Find("Canvas/Stars/S2")->GetTransform());
    game->AnimStop();
    // The second glide was under way when the game stopped. The wait is as long as the one that
    // outlasted the first glide, so the hand must be gone whether the glide was cut short or ran
    // out.
    h.Seconds(3);
    EXPECT_FALSE(shown());
    // Two whole idle spells, so a timer still running after AnimStop would have brought the hand
    // back by now.
    h.Seconds(2 * RepeatedlyDragItemToChange::kHintIdle);
    EXPECT_FALSE(shown()) << "no hint once the game is stopped";
}

}  // namespace
