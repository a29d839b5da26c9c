// Chapter 7 played by input only, from the map's medallion to the victory panel and back;
// and the same chapter played clumsily.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter7/chapter_manager.h"
#include "game/chapters/chapter7/find_item_game.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

float AlphaOf(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    if (!o || !o->ActiveInHierarchy()) return -1;
    auto* g = o->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

// What a run of the chapter showed, frame by frame: the scenes, and in the chapter's visits
// the stages in the order they first appeared.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<std::string> stages;  // of the last visit
    std::vector<int> foundCounts;     // of the last visit, each change
    int game1Finish = 0;              // most in one visit
    bool victory = false;

    void Note(const std::string& stage) {
        if (std::find(stages.begin(), stages.end(), stage) == stages.end()) stages.push_back(stage);
    }
    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
            if (name == "Level7") stages.clear(), foundCounts.clear();
        }
        if (name != "Level7") return;
        if (AlphaOf(h, "Dialogue/Panel/Txt0") > 0.95f) Note("opening");
        if (AlphaOf(h, "Canvas/Bar") > 0.95f) Note("bar");
        if (GameObject* p = h.Find("Canvas/Picture"))
            if (auto* game = p->GetComponent<FindItemGame>()) {
                int found = game->FoundCount();
                if (found > 0 && (foundCounts.empty() || foundCounts.back() != found)) foundCounts.push_back(found);
                if (found == 8) Note("all found");
            }
        if (AlphaOf(h, "Plot1/Panel/Txt0") > 0.95f) Note("closing");
        if (AlphaOf(h, "Canvas/Preview") > 0.95f) Note("preview");
        if (GameObject* lv = h.Find("Lv7"))
            if (auto* m = lv->GetComponent<Lv7GameManager>()) game1Finish = std::max(game1Finish, m->Game1FinishCount());
        if (AlphaOf(h, "Victory/group_button_spring/MapButton") > 0.95f) {
            victory = true;
            Note("victory");
        }
    }
};

const std::vector<std::string> kStages = {"opening", "bar", "all found", "closing", "preview", "victory"};
const std::vector<int> kOneByOne = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(Chapter7Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter7", failure, [&] { w.Frame(h); })) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level7", "Loading", "Map"}));
    EXPECT_EQ(w.stages, kStages);
    EXPECT_EQ(w.foundCounts, kOneByOne);
    EXPECT_EQ(w.game1Finish, 1);
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("doudou"), 8);
    EXPECT_EQ(stage::testing::PlayedCount("错误音"), 0) << "the tidy run taps only what the bar shows";
    EXPECT_EQ(stage::testing::PlayedCount("hecai"), 1);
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
    EXPECT_EQ(w.stages, kStages) << "the second visit starts cleanly";
    EXPECT_EQ(w.foundCounts, kOneByOne) << "finds tapped again count once";
    EXPECT_EQ(w.game1Finish, 1);
    EXPECT_TRUE(w.victory);
    // Two finds in the first visit (the second tap on one of them gave nothing), eight in the
    // second (the taps on finds again and during their flights gave nothing either).
    EXPECT_EQ(stage::testing::PlayedCount("doudou"), 10);
    EXPECT_GE(stage::testing::PlayedCount("错误音"), 2) << "the wrong thing and the bare wall";
    EXPECT_EQ(stage::testing::PlayedCount("hecai"), 1);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
}

}  // namespace
