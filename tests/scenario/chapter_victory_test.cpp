// The last chapter played to its end by input only: chosen on the map, its opening dialogue
// tapped through, the victory panel, and its button back to the map, which opens scrolled to
// the chapter just played; and its script finds it on a map opened at another chapter.
#include <gtest/gtest.h>

#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace {

TEST(ChapterVictoryScenario, DialogueThenVictoryThenBackToTheMapAtThatChapter) {
    stage::testing::Harness h;
    std::vector<std::string> scenes;
    bool dialoguePlayed = false, victoryShown = false;
    std::string failure;
    bool passed = h.PlayScript("chapter7", failure, [&] {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name != "Level7") return;
        if (GameObject* panel = h.Find("Dialogue/Panel"))
            if (auto* d = panel->GetComponent<wl::PlotDialogueDisplayCreater>())
                dialoguePlayed = dialoguePlayed || d->index == 3;
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            if (auto* g = button->GetComponent<CanvasGroup>())
                victoryShown = victoryShown || g->alpha > 0.95f;
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_EQ(scenes, (std::vector<std::string>{"Map", "Loading", "Level7", "Loading", "Map"}));
    EXPECT_TRUE(dialoguePlayed) << "all three bubbles were shown";
    EXPECT_TRUE(victoryShown);
    EXPECT_TRUE(Log::Contains("Scene loaded: Map"));
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);

    EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel"), 6);
    auto* scroll = h.Find("Canvas/ScrollView")->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 6.0f / 7.0f, 0.02f)
        << "the map opens scrolled to chapter 7";
}

// The map opens at the chapter entered last; the script finds chapter 7 from anywhere.
TEST(ChapterVictoryScenario, PlaysFromAMapOpenedAtAnotherChapter) {
    for (int last : {2, 5}) {
        SCOPED_TRACE(last);
        stage::testing::Harness h;
        h.GetEngine().Store().SetInt("LastLevel", last);
        std::string failure;
        EXPECT_TRUE(h.PlayScript("chapter7", failure)) << failure;
        EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel"), 6);
    }
}

}  // namespace
