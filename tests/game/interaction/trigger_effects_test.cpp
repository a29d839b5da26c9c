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
    h.Frames(2);
    auto alpha = [&](const std::string& path) {
        auto* group = h.Find("Canvas/Cup/" + path)->GetComponent<CanvasGroup>();
        return group ? group->alpha : -1.0f;
    };
    EXPECT_EQ(alpha("Listed/Empty"), 1);
    EXPECT_EQ(alpha("Listed/Full"), 0);
    EXPECT_EQ(alpha("Listed/Steam"), 0);
    EXPECT_EQ(alpha("ByChildren/Before"), 1);
    EXPECT_EQ(alpha("ByChildren/After"), 0);
    h.Find("Canvas/Cup")->GetComponent<TriggerActivation>()->Activation(nullptr);
    EXPECT_EQ(alpha("Listed/Empty"), 0);
    EXPECT_EQ(alpha("Listed/Full"), 1);
    EXPECT_EQ(alpha("Listed/Steam"), 1);
    EXPECT_EQ(alpha("ByChildren/Before"), 0);
    EXPECT_EQ(alpha("ByChildren/After"), 1);
}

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
    float biggest = 0, smallest = 2;
    for (int i = 0; i < 150; ++i) {
        h.Frames(1);
        if (i == 20) game->Play();  // already pulsing: no restart
        biggest = std::max(biggest, cookie->LocalScale().x);
        smallest = std::min(smallest, cookie->LocalScale().x);
        ASSERT_EQ(cookie->LocalScale().z, 1);
    }
    EXPECT_NEAR(biggest, 1.1f, 0.01f);
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_TRUE(game->IsAnimPlaying());
    game->AnimStop();
    h.Seconds(1.5f);
    EXPECT_NEAR(cookie->LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(h.Find("Canvas/Items/Cake")->GetTransform()->LocalScale().x, 1, 1e-3f);
    EXPECT_FALSE(game->IsAnimPlaying());
}

// Where the guide hand comes closest to over a second after ShowGuide.
float NearestApproach(stage::testing::Harness& h, const Vec3& to) {
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        Guide* g = Guide::Instance();
        if (g && g->hand && g->hand->GetGameObject()->ActiveInHierarchy())
            nearest = std::min(nearest, (g->hand->Position() - to).Length());
    }
    return nearest;
}

TEST(RepeatedlyDragItemToChange, TheGuideShowsTheDragToTheFirstTargetStillOpenThenToTheFallback) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Items", "rect": {"size": [10, 10]}, "children": [
          {"name": "Cookie", "rect": {"pos": [600, -300], "size": [50, 50]}}]},
        {"name": "Plates", "rect": {"size": [10, 10]}, "children": [
          {"name": "Done", "rect": {"pos": [-600, 0], "size": [80, 80]},
           "components": [{"type": "BoxCollider2D", "enabled": false}]},
          {"name": "Open", "rect": {"pos": [-200, 300], "size": [80, 80]}, "components": [{"type": "BoxCollider2D"}]}]},
        {"name": "Fallback", "rect": {"pos": [300, 300], "size": [10, 10]}},
        {"name": "Game", "components": [{"type": "RepeatedlyDragItemToChange",
          "DragItemParent": "Canvas/Items", "TargetParent": "Canvas/Plates"}]}]},
      {"template": "Templates/Guide"}]})"));
    h.Frames(2);
    auto* game = h.Find("Canvas/Game")->GetComponent<RepeatedlyDragItemToChange>();
    Transform* fallback = h.Find("Canvas/Fallback")->GetTransform();
    const Vec3 open = h.Find("Canvas/Plates/Open")->GetTransform()->Position();
    const Vec3 done = h.Find("Canvas/Plates/Done")->GetTransform()->Position();
    game->ShowGuide(fallback);
    EXPECT_LT(NearestApproach(h, open), 0.5f) << "to the open plate";
    game->ShowGuide(fallback);
    EXPECT_GT(NearestApproach(h, done), 1.0f) << "never to the plate already done";
    h.Find("Canvas/Plates/Open")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    game->ShowGuide(fallback);
    EXPECT_LT(NearestApproach(h, fallback->Position()), 0.5f) << "every plate done: to the fallback";
}

}  // namespace
