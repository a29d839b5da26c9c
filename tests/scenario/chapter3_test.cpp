// Chapter 3 played by input only, from the map's medallion to the victory panel and back;
// and the same chapter played clumsily.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter3/ball_game.h"
#include "game/chapters/chapter3/chapter_manager.h"
#include "game/chapters/chapter3/rune_circles.h"
#include "game/interaction/guide.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/scoreboard.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

constexpr const char* kBoard = "Canvas/Stage/Contest/group_board_scale/Board";

// What a run of the chapter showed, frame by frame.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<int> order;        // the trials' reports in the order they came
    int most = 0;                  // most reports of one kind in one visit (only the first counts)
    // Starts at -1 because 0 is a real score; -1 means the trial has not ended.
    int ballScore = -1;            // the ball game's score when it ended
    int ballFinishes = 0;
    int ballVolleys = 0;
    float lastBar = 0;
    bool barWentBack = false;      // the bar fell while the score did not
    int lastScore = 0;
    std::vector<int> boards;       // the digits shown at the victory panel
    bool victory = false;

    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
            if (name == "Level3") order.clear();  // each visit starts the chapter again
        }
        if (name != "Level3") return;
        if (GameObject* lv = h.Find("Lv3"))
            if (auto* m = lv->GetComponent<Lv3GameManager>())
                for (int r = 0; r < 6; ++r) {
                    // The manager counts its reports by kind, 0 to 5. The highest count is kept,
                    // so a report delivered twice in a visit shows as 2 even though the order
                    // below lists it once.
                    most = std::max(most, m->Received(r));
                    // A kind joins the list in the first frame its count is above zero. Two
                    // arriving in the same frame would be listed by number.
                    if (m->Received(r) > 0 && std::find(order.begin(), order.end(), r) == order.end())
                        order.push_back(r);
                }
        if (GameObject* g = h.Find("Canvas/BallGame"))
            if (auto* game = g->GetComponent<Lv3BallGame>()) {
                if (game->isPlaying) {
                    // A falling bar is accepted only together with a falling score. From 0.5 to
                    // 0.4 with the score still 5 is noted; with the score going from 5 to 4 it is
                    // not. The small margin ignores rounding.
                    if (game->value < lastBar - 1e-4f && game->score >= lastScore) barWentBack = true;
                    lastBar = game->value;
                    lastScore = game->score;
                }
                // Only the score at the first end is kept, so what happens to the game afterwards
                // cannot change it.
                if (game->FinishCount() > 0 && ballScore < 0) ballScore = game->score;
                ballFinishes = std::max(ballFinishes, game->FinishCount());
                ballVolleys = game->Volleys();
            }
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            if (!victory && h.GroupAlpha(button->Path()) > 0.95f) {
                // This branch runs once, in the first frame the button shows, so the digits are
                // those the child sees behind the victory panel and not some later state.
                victory = true;
                boards.clear();
                for (int i = 1; i <= 3; ++i)
                    if (GameObject* d = h.Find(std::string(kBoard) + "/Card" + std::to_string(i) + "/Window/Digit"))
                        boards.push_back(d->GetComponent<ScoreboardItem>()->currentValue);
            }
    }
};

const std::vector<int> kInOrder{0, 1, 2, 3, 4, 5};  // wand, balls, cards, robe, scroll, finish

TEST(Chapter3Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter3", failure, [&] { w.Frame(h); }, 300)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level3", "Loading", "Map"}));
    EXPECT_EQ(w.order, kInOrder) << "the trials one after the other, then the scroll and the end";
    EXPECT_EQ(w.most, 1) << "each report taken once";
    // The full score is one of two ways the trial ends; the clumsy run below takes the other,
    // running out of volleys.
    EXPECT_EQ(w.ballScore, 10) << "every good ball tapped: the trial ends at its full score";
    EXPECT_EQ(w.ballFinishes, 1);
    EXPECT_FALSE(w.barWentBack) << "the score bar only grows while only good balls are caught";
    EXPECT_EQ(w.boards, (std::vector<int>{Lv3GameManager::kScore, Lv3GameManager::kScore, Lv3GameManager::kScore}))
        << "each judge shows the score of the trial";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
    EXPECT_EQ(stage::testing::PlayedCount("光魔法"), 3) << "three rune circles, each turned into place once";
}

TEST(Chapter3Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter3-clumsy", failure, [&] { w.Frame(h); }, 400)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level3", "Loading", "Map",
                                                  "Loading", "Level3", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    // The list is emptied on entering the chapter, so after two visits it holds the second one
    // alone, which has to be complete by itself.
    EXPECT_EQ(w.order, kInOrder);
    EXPECT_EQ(w.most, 1) << "double taps, a lit star fed again, a second card into a full hat";
    // Aimed at bad balls only (a good one flying over a bad one may take a tap).
    EXPECT_GE(w.ballScore, 0);
    // The lower bound above also rejects the starting -1, so a trial that never ended cannot pass
    // for a low score.
    EXPECT_LT(w.ballScore, 10) << "nowhere near the full score";
    EXPECT_EQ(w.ballFinishes, 1) << "and the trial still ends, after its last volley";
    EXPECT_EQ(w.ballVolleys, 10);
    EXPECT_EQ(w.boards, (std::vector<int>{Lv3GameManager::kScore, Lv3GameManager::kScore, Lv3GameManager::kScore}));
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
    EXPECT_EQ(stage::testing::PlayedCount("光魔法"), 3);
}

// The guide hand's appearances while one stage of the chapter shows.
struct HandWatch {
    int appearances = 0;
    bool was = false;
    // Outside the stage the hand counts as hidden. A hand already showing when the stage opens is
    // therefore one appearance, and leaving the stage ends it.
    void Frame(bool stage) {
        Guide* g = Guide::Instance();
        const bool on = stage && g && g->hand && g->hand->GetGameObject()->ActiveSelf();
        if (on && !was) ++appearances;
        was = on;
    }
};

TEST(Chapter3Scenario, AHesitatingChildIsShownWhatToDoAgainAtEveryTrial) {
    stage::testing::Harness h;
    HandWatch wand, tip, balls, cards, runes;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter3-hesitant", failure, [&] {
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level3") return;
        auto shows = [&](const char* path) { return h.GroupAlpha(path) > 0.95f; };
        // The game is looked up afresh on each frame and may be missing, which the check on
        // isPlaying allows for.
        auto* game = h.Find("Canvas/BallGame") ? h.Find("Canvas/BallGame")->GetComponent<Lv3BallGame>() : nullptr;
        wand.Frame(shows("Canvas/WandGame/group_panel_scale"));
        // The instruction panel and the play after it are watched separately, so hints on one
        // cannot make up for missing hints in the other.
        tip.Frame(shows("Canvas/BallGame/Tip"));
        balls.Frame(game && game->isPlaying);
        // Frames in which the heroine still shows in front of the card game are left out; only
        // hints given after she has gone count.
        cards.Frame(shows("Canvas/CardGame/group_panel_scale") && h.GroupAlpha("Canvas/CardGame/PeoplePos/Heroine") < 0.05f);
        runes.Frame(shows("Canvas/RobeGame/group_panel_scale"));
    }, 400)) << failure;
    // One appearance would only prove that a hint comes; the second proves it returns while the
    // child goes on waiting.
    EXPECT_GE(wand.appearances, 2) << "the star dust's drag, and again";
    EXPECT_GE(tip.appearances, 2) << "a tap on the instruction panel, and again";
    EXPECT_GE(balls.appearances, 2) << "a good ball to tap, and again";
    EXPECT_GE(cards.appearances, 2) << "a card into a hat, and again";
    EXPECT_GE(runes.appearances, 2) << "the circle to tap, and again";
}

}  // namespace
