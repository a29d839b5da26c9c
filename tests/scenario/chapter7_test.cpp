// Chapter 7 played by input only, from the map's medallion to the victory panel and back;
// and the same chapter played clumsily.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter7/chapter_manager.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

float AlphaOf(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    if (!o) return -1;
    auto* g = o->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

// What a run of the chapter showed, frame by frame.
struct Watch {
    std::vector<std::string> scenes;
    int gameOver = 0;  // most in one visit
    bool victory = false;

    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name != "Level7") return;
        if (GameObject* lv = h.Find("Lv7"))
            if (auto* m = lv->GetComponent<Lv7GameManager>()) gameOver = std::max(gameOver, m->GameOverCount());
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            victory = victory || AlphaOf(h, button->Path()) > 0.95f;
    }
};

TEST(Chapter7Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter7", failure, [&] { w.Frame(h); })) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level7", "Loading", "Map"}));
    EXPECT_EQ(w.gameOver, 1);
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
}

TEST(Chapter7Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter7-clumsy", failure, [&] { w.Frame(h); }, 240)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level7", "Loading", "Map",
                                                  "Loading", "Level7", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    EXPECT_EQ(w.gameOver, 1) << "the tool dropped and the spot tapped again";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
}

}  // namespace
