// The map opens scrolled to the chapter entered last.
#include "game/shell/map_load.h"

#include <gtest/gtest.h>

#include "game/shell/player_save_data.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// The expected position is the last level divided by the number of marks, at most 1. With four
// marks, 2 gives 2/4 = 0.5, 3 gives 0.75, and 9 would give 2.25 and is held at 1.
TEST(MapLoad, ScrollsToLastLevelOverTheNumberOfMarksAndToTheTopPastTheLast) {
    struct Case {
        int lastLevel;
        float expected;
    };
    for (Case c : {Case{0, 0.0f}, Case{2, 0.5f}, Case{3, 0.75f}, Case{9, 1.0f}}) {
        SCOPED_TRACE(c.lastLevel);
        // A new harness for each case, so neither the scene nor the position of the case before
        // carries over.
        stage::testing::Harness h;
        Screen::SetSize(1920, 1080);
        // Stored before the scene loads, because the map takes its opening position from it.
        wl::PlayerSaveData::SetLastLevel(c.lastLevel);
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [{"name": "Scroll", "rect": {"stretch": true},
             "components": [{"type": "ScrollRect", "content": "Canvas/Scroll/Viewport/Content",
                             "viewport": "Canvas/Scroll/Viewport", "horizontal": false}],
             "children": [{"name": "Viewport", "rect": {"stretch": true}, "children": [
               {"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                            "size": [0, 3240]},
                "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"}, {"name": "M3"}]}]}]}]},
          {"name": "SceneLogic", "components": [
            {"type": "MapSceneTemplate", "marks": ["Canvas/Scroll/Viewport/Content/M0",
              "Canvas/Scroll/Viewport/Content/M1", "Canvas/Scroll/Viewport/Content/M2",
              "Canvas/Scroll/Viewport/Content/M3"]},
            {"type": "MapLoad", "mapScene": "SceneLogic", "scrollRect": "Canvas/Scroll"}]}]})"));
        h.Frames(2);
        // The tolerance is far below the 0.25 between neighbouring marks, so a result that is one
        // mark off fails.
        EXPECT_NEAR(
            h.Find("Canvas/Scroll")->GetComponent<ScrollRect>()->VerticalNormalizedPosition(),
            c.expected, 0.01f);
    }
}

}  // namespace
