// The magic contest chapter: the crystal balls (the same seed gives the same flights, scores
// that never drop below zero, an end at the full score or after the last volley, taps after
// the end), the rune circles from every start, the cards that hide each other while held,
// and the judges' digits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/chapters/chapter3/ball_game.h"
#include "game/chapters/chapter3/card_trick.h"
#include "game/chapters/chapter3/chapter_manager.h"
#include "game/chapters/chapter3/rune_circles.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/scoreboard.h"
#include "stage/core/random.h"
#include "stage/ui/image.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// The ball game alone: two good templates, one bad, three launch points, a manager.
std::string BallScene(int maxVolleys, int scoreMax) {
    // Just maxVolleys and scoreMax vary; they are spliced in as numbers. The lanes start at x
    // -1060 and 1060, so the flightDistance of 2120 equals the way from one side to the other, and
    // L1 on the right is turned by 180 degrees. The templates are inactive, so they do not show as
    // balls themselves.
    return CanvasScene(R"(
      {"name": "Balls", "rect": {"size": [1920, 1080]}, "components": [{"type": "Lv3BallGame",
         "shooter": {"object": "Canvas/Balls/Lanes", "component": "TemplateShooter"},
         "badTemplates": ["Canvas/Balls/T/Bad"], "ballParent": "Canvas/Balls/Fly",
         "center": "Canvas/Balls/Center", "successEffectTemplate": "Canvas/Balls/T/Fx",
         "flightDistance": 2120, "maxVolleys": )" +
                       std::to_string(maxVolleys) + R"(, "scoreMax": )" + std::to_string(scoreMax) + R"(}],
       "children": [
         {"name": "T", "rect": {}, "children": [
           {"name": "Good1", "active": false, "rect": {"size": [180, 180]}, "components": [{"type": "Image", "sprite": "common/white"}]},
           {"name": "Good2", "active": false, "rect": {"size": [180, 180]}, "components": [{"type": "Image", "sprite": "common/white"}]},
           {"name": "Bad", "active": false, "rect": {"size": [180, 180]}, "components": [{"type": "Image", "sprite": "common/white"}]},
           {"name": "Fx", "active": false, "rect": {"size": [50, 50]}}]},
         {"name": "Lanes", "rect": {}, "components": [{"type": "TemplateShooter",
            "templates": [{"object": "Canvas/Balls/T/Good1"}, {"object": "Canvas/Balls/T/Good2"},
                          {"object": "Canvas/Balls/T/Bad"}],
            "exports": ["Canvas/Balls/Lanes/L0", "Canvas/Balls/Lanes/L1", "Canvas/Balls/Lanes/L2"],
            "durationMin": 2, "durationMax": 3}],
          "children": [{"name": "L0", "rect": {"pos": [-1060, 300]}},
                       {"name": "L1", "rect": {"pos": [1060, 0], "rotation": 180}},
                       {"name": "L2", "rect": {"pos": [-1060, -300]}}]},
         {"name": "Fly", "rect": {}}, {"name": "Center", "rect": {"size": [400, 400]}}]},
      {"name": "Lv3", "components": [{"type": "Lv3GameManager"}]})");
}

// Holds the harness and the pointers into the loaded scene. Load may run several times in one
// test; game and manager belong to the scene loaded last, so pointers to balls must not be kept
// across it.
struct BallRig {
    stage::testing::Harness h;
    Lv3BallGame* game = nullptr;
    Lv3GameManager* manager = nullptr;

    // Must return void, because the ASSERT macros leave the function with a plain return.
    void Load(int maxVolleys = 4, int scoreMax = 15, uint32_t seed = 7) {
        ASSERT_TRUE(h.LoadSceneJson(BallScene(maxVolleys, scoreMax)));
        ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        // Seeded after loading and before the first frame and Play, so what is drawn from here on
        // depends on the seed alone and not on earlier tests.
        stage::Random::Seed(seed);
        h.Frames(1);
        game = h.Find("Canvas/Balls")->GetComponent<Lv3BallGame>();
        manager = h.Find("Canvas/Lv3")->GetComponent<Lv3GameManager>();
        game->Play();  // no instruction panel: it starts at once
    }
    // Balls carry the name Good or Bad, not that of their template such as Good1. The PointerDown
    // check passes over children that take no taps. Gives null when no such ball is flying, so
    // callers step frames and ask again.
    GameObject* FirstBall(const std::string& name) {
        for (GameObject* b : h.Find("Canvas/Balls/Fly")->Children())
            if (b->Name() == name && b->GetComponent<PointerDown>()) return b;
        return nullptr;
    }
};
class BallGameTest : public ::testing::Test, public BallRig {};

TEST_F(BallGameTest, TheSameSeedGivesTheSameBallsAndAnotherSeedOthers) {
    // Returns a copy of the shots, as the next run loads the scene again and the game that
    // recorded them is replaced.
    auto run = [this](uint32_t seed) {
        Load(4, 15, seed);  // the scene loaded afresh
        // Long enough for the four volleys to be launched; the size check below would fail if one
        // were still due.
        h.Seconds(12);
        return game->Shots();
    };
    const auto first = run(11);
    ASSERT_EQ(first.size(), 4u * Lv3BallGame::kVolleySize) << "four volleys of five";
    // The comparison covers the whole list, so one ball with another kind or lane is enough to
    // tell two runs apart.
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
    int bad = 0;
    for (const auto& shot : first) {
        EXPECT_GE(shot.exportIndex, 0);
        EXPECT_EQ(shot.good, shot.kind != "Bad") << shot.kind;
        bad += shot.good ? 0 : 1;
    }
    // Together with the next line this asks for a mix: of the 20 balls at least one is bad and at
    // least one is good. Otherwise the check of good against kind would have tested one side only.
    EXPECT_GT(bad, 0);
    EXPECT_LT(bad, int(first.size()));
}

TEST_F(BallGameTest, ABadBallAtScoreOneGivesZeroAndAtZeroStaysThere) {
    Load();
    h.Seconds(0.1f);
    struct Case { int from; int expected; };
    // The last case shows the size of the penalty: 5 gives 3, so a bad ball costs 2. From 1 that
    // would be -1, which is held at 0, and from 0 it stays 0.
    for (Case c : {Case{1, 0}, Case{0, 0}, Case{5, 3}}) {
        SCOPED_TRACE(c.from);
        game->score = c.from;
        GameObject* bad = nullptr;
        // Steps up to 200 frames until a bad ball is in flight. The assignment inside the
        // condition keeps the ball found, and the ASSERT below catches the case where none came.
        for (int i = 0; i < 200 && !(bad = FirstBall("Bad")); ++i) h.Frames(1);
        ASSERT_NE(bad, nullptr);
        game->ClickError(bad);
        game->ClickError(bad);  // the same ball again: gone, counts nothing
        // Waits for the effect's flight and a little more before the score is read. If the second
        // click had counted, the case from 5 would end at 1 instead of 3.
        h.Seconds(Lv3BallGame::kEffectFlight + 0.1f);
        EXPECT_EQ(game->score, c.expected);
        EXPECT_GE(game->value, 0.0f);
    }
}

TEST_F(BallGameTest, TheTrialEndsExactlyAtTheFullScoreAndLaterTapsChangeNothing) {
    // Twenty volleys keep balls coming, so the end can be put down to the full score of 3 and not
    // to the last volley.
    Load(20, 3);
    for (int caught = 0; caught < 4; ++caught) {
        GameObject* good = nullptr;
        for (int i = 0; i < 400 && !(good = FirstBall("Good")); ++i) h.Frames(1);
        ASSERT_NE(good, nullptr);
        game->ClickRight(good);
        // Each catch is given the time of the effect's flight, so the score is settled before the
        // next ball is sought.
        h.Seconds(Lv3BallGame::kEffectFlight + 0.05f);
        if (caught < 2) {
            EXPECT_TRUE(game->isPlaying) << "score " << game->score;
            // value is the share of scoreMax reached: 1/3 after the first catch and 2/3 after the
            // second.
            EXPECT_NEAR(game->value, float(caught + 1) / 3.0f, 1e-4f);
        } else if (caught == 2) {
            EXPECT_EQ(game->score, 3);
            EXPECT_FALSE(game->isPlaying) << "ends when the score reaches scoreMax";
            EXPECT_EQ(game->FinishCount(), 1);
            // Leaves after the third catch. The fourth pass would otherwise look for a ball in a
            // trial that has ended.
            break;
        }
    }
    const float value = game->value;
    // Calls the scoring directly, as an effect still in flight at the end might do. One up and one
    // down could cancel out in the score, but with the score already at its maximum an unguarded
    // pair would end at 1 and change value.
    game->ScoreAdd();
    game->ScoreReduce();
    EXPECT_FLOAT_EQ(game->value, value) << "nothing visible changes after the end";
    // The end is checked on the game at once, but the manager may hear of it later, so this wait
    // comes before Received is read. Trial 1 is the ball game.
    h.Seconds(1.5f);
    EXPECT_EQ(game->FinishCount(), 1);
    EXPECT_EQ(manager->Received(1), 1) << "the manager hears the end once";
}

TEST_F(BallGameTest, EveryBallMissedStillEndsTheTrialAfterTheLastVolley) {
    Load(3, 15);
    // After three intervals the third volley is out, but its balls take 2 to 3 s to cross, so the
    // trial must still be running.
    h.Seconds(3 * Lv3BallGame::kVolleyInterval);
    EXPECT_TRUE(game->isPlaying) << "the last balls are still flying";
    // Longer than the longest flight of 3 s, so the last missed ball has gone. The end then comes
    // without a single tap.
    h.Seconds(4);
    EXPECT_EQ(game->Volleys(), 3);
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->FinishCount(), 1);
    h.Seconds(1.5f);
    EXPECT_EQ(manager->Received(1), 1) << "and the chapter goes on";
}

TEST_F(BallGameTest, TheScoreIsBoundedAtFifteenWhateverTheScoreMax) {
    // With scoreMax at 40 the full score is out of reach, so the limit seen here comes from
    // kScoreBound. Without it, adding to 15 would give more than 15.
    Load(4, 40);
    h.Seconds(0.1f);
    game->score = 15;
    game->ScoreAdd();
    EXPECT_EQ(game->score, Lv3BallGame::kScoreBound);
}

// ---- Rune circles ---------------------------------------------------------------------

constexpr const char* kRobeScene = R"(
    {"name": "Robe", "rect": {}, "components": [{"type": "ViewItemDisplay"}, {"type": "Lv3HeiPaoGameCtrl",
       "faZhens": ["Canvas/Robe/C0", "Canvas/Robe/C1", "Canvas/Robe/C2"],
       "faZhenLights": ["Canvas/Robe/L0", "Canvas/Robe/L1", "Canvas/Robe/L2"]}],
     "children": [
       {"name": "L0", "rect": {"size": [400, 400]}}, {"name": "L1", "rect": {"size": [300, 300]}},
       {"name": "L2", "rect": {"size": [200, 200]}},
       {"name": "C0", "rect": {"size": [600, 600]}, "components": [{"type": "Image", "sprite": "common/white"}]},
       {"name": "C1", "rect": {"size": [420, 420]}, "components": [{"type": "Image", "sprite": "common/white"}]},
       {"name": "C2", "rect": {"size": [250, 250]}, "components": [{"type": "Image", "sprite": "common/white"}]}]},
    {"name": "Lv3", "components": [{"type": "Lv3GameManager"}]})";

// Shares one harness and the pointer to the robe. Load replaces the scene and the pointer
// together, so a test may call it once per case.
struct RuneRig {
    stage::testing::Harness h;
    Lv3HeiPaoGameCtrl* robe = nullptr;
    void Load() {
        ASSERT_TRUE(h.LoadSceneJson(CanvasScene(kRobeScene)));
        ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        h.Frames(1);
        robe = h.Find("Canvas/Robe")->GetComponent<Lv3HeiPaoGameCtrl>();
        robe->Play();
        // The game takes its time to start after Play. Taps sent earlier would not be counted as
        // solving steps, so Load ends by making sure that isPlaying is set.
        h.Seconds(1.1f);
        ASSERT_TRUE(robe->isPlaying);
    }
    // Taps the current circle by input until the next one takes the taps; the taps it took.
    int TapsToSolve(int circle) {
        int taps = 0;
        // index moves on once the circle is solved, which ends the loop. The limit of ten keeps a
        // circle that is never solved from hanging the test; the count is then simply wrong for
        // the caller.
        while (robe->index == circle && taps < 10) {
            EXPECT_TRUE(h.Tap("Canvas/Robe/C" + std::to_string(circle)));
            ++taps;
            // Lets the turn finish before the next tap. A tap that comes too early is ignored, and
            // the number of taps would come out too high.
            h.Seconds(0.35f);
        }
        return taps;
    }
};
class RuneTest : public ::testing::Test, public RuneRig {};

TEST_F(RuneTest, EveryCircleIsSolvedFromEachStartWithTheRightNumberOfTaps) {
    struct Case { float start; int taps; };
    // A tap turns the circle by 45 degrees and 360 solves it: 225 + 3 x 45, 180 + 4 x 45 and 135 +
    // 5 x 45 all give 360.
    for (Case c : {Case{225, 3}, Case{180, 4}, Case{135, 5}}) {
        SCOPED_TRACE(c.start);
        RuneRig& t = *this;
        // The sound log goes on across the three loads, so the count before this case is kept and
        // subtracted below.
        const int lit = stage::testing::PlayedCount("光魔法");
        t.Load();  // the scene loaded afresh
        for (int circle = 0; circle < 3; ++circle) {
            SCOPED_TRACE(circle);
            // Replaces the random start before the first tap on this circle, so the number of taps
            // is known in advance.
            t.h.Find("Canvas/Robe/C" + std::to_string(circle))->GetTransform()->SetLocalEulerAngles({0, 0, c.start});
            EXPECT_EQ(t.TapsToSolve(circle), c.taps);
            EXPECT_NEAR(t.robe->AngleOf(circle), 0, 1e-3f);
        }
        // Lets the ending after the third circle run. The further second below is for the manager,
        // which is told later under trial number 3.
        t.h.Seconds(1.2f);
        EXPECT_FALSE(t.robe->isPlaying);
        EXPECT_EQ(t.robe->FinishCount(), 1);
        // One sound for each of the three solved circles; a sound on every tap would give 9 or
        // more.
        EXPECT_EQ(stage::testing::PlayedCount("光魔法") - lit, 3);
        t.h.Seconds(1);
        EXPECT_EQ(t.h.Find("Canvas/Lv3")->GetComponent<Lv3GameManager>()->Received(3), 1);
    }
}

TEST_F(RuneTest, TheRandomStartIsOneOfTheThreeTurnsAndTapsFasterThanTheGapCountOnce) {
    Load();
    // Rounded to remove the small error of the angle conversion, as the next line compares with
    // exact values.
    const float start = std::round(robe->AngleOf(0));
    EXPECT_TRUE(start == 135 || start == 180 || start == 225) << start;
    // The three taps come 0.05 s apart, well inside one turn, so the first is taken and the others
    // are dropped, not stored up for later.
    for (int i = 0; i < 3; ++i) {
        h.Tap("Canvas/Robe/C0");
        h.Seconds(0.05f);
    }
    h.Seconds(0.4f);
    // The largest start is 225, which gives 270, so the expected angle cannot wrap past 360.
    EXPECT_NEAR(robe->AngleOf(0), start + 45, 1e-3f) << "three quick taps turn it once";
    const float next = robe->AngleOf(1);
    h.Tap("Canvas/Robe/C1");
    h.Seconds(0.4f);
    // Compared exactly, without a tolerance: the circle must not have been touched at all, so
    // there is no movement that could leave a rounding error.
    EXPECT_EQ(robe->AngleOf(1), next) << "a circle not yet reached takes no taps";
}

// ---- Cards -------------------------------------------------------------------------------

TEST(Lv3DragHide, WhileOneCardIsHeldTheOthersHideUntilTheRelease) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
        {"name": "A", "rect": {"pos": [-400, 0], "size": [150, 220]},
         "components": [{"type": "Image", "sprite": "common/white"}, {"type": "Lv3DragHide"}]},
        {"name": "B", "rect": {"pos": [0, 0], "size": [150, 220]},
         "components": [{"type": "Image", "sprite": "common/white"}, {"type": "Lv3DragHide"}]},
        {"name": "C", "rect": {"pos": [400, 0], "size": [150, 220]},
         "components": [{"type": "Image", "sprite": "common/white"}, {"type": "Lv3DragHide"}]})")));
    h.Frames(1);
    // The cards enter the shared list after kRegisterDelay. Pressing one earlier would find no
    // others to hide.
    h.Seconds(Lv3DragHide::kRegisterDelay + 0.1f);
    ASSERT_EQ(Lv3DragHide::Items().size(), 3u);
    // The fade is read from the colour of the Image, so that is where a card's visibility has to
    // be changed for this test.
    auto alpha = [&](const char* n) { return h.Find(std::string("Canvas/") + n)->GetComponent<Image>()->color.a; };
    Vec2 at;
    ASSERT_TRUE(h.ScreenPointOf("Canvas/B", at));
    // The pointer stays down through the next checks; the cards have half a second to fade while B
    // is held.
    h.PointerDown(at);
    h.Seconds(0.5f);
    EXPECT_NEAR(alpha("A"), 0, 1e-3f);
    EXPECT_NEAR(alpha("C"), 0, 1e-3f);
    EXPECT_NEAR(alpha("B"), 1, 1e-3f) << "the held card stays";
    // Released at the point where it was pressed, so B has not been dragged and the return of the
    // others depends on the release alone.
    h.PointerUp(at);
    h.Seconds(0.5f);
    EXPECT_NEAR(alpha("A"), 1, 1e-3f);
    EXPECT_NEAR(alpha("C"), 1, 1e-3f);
}

// ---- The judges -------------------------------------------------------------------------

std::string Digit(int i) {
    // Builds eleven digit objects, D0 to D10, each 55 lower than the one before, so D10 sits at
    // -550. The comma goes before each entry except the first, which keeps the JSON list valid.
    std::string strip;
    for (int k = 0; k < 11; ++k)
        strip += std::string(k ? "," : "") + R"({"name": "D)" + std::to_string(k) + R"(", "rect": {"pos": [0, )" +
                 std::to_string(-55 * k) + "]}}";
    // The number i goes into both the object's name and the contentRect path. They have to agree,
    // or judge i would not find its own strip.
    return R"({"name": "S)" + std::to_string(i) + R"(", "rect": {}, "components": [{"type": "ScoreboardItem",
        "contentRect": "Canvas/S)" + std::to_string(i) + R"(/Strip"}], "children": [{"name": "Strip", "rect": {},
        "children": [)" + strip + "]}]}";
}

TEST(Lv3GameManager, EachJudgeRollsToTheTrialsScoreOnceHoweverOftenTheTrialReports) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(Digit(1) + "," + Digit(2) + "," + Digit(3) + R"(,
        {"name": "Lv3", "components": [{"type": "Lv3GameManager", "scoreboardItem1": "Canvas/S1",
           "scoreboardItem2": "Canvas/S2", "scoreboardItem3": "Canvas/S3"}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* m = h.Find("Canvas/Lv3")->GetComponent<Lv3GameManager>();
    // Reads the judge's value at the moment of the call, so the same lambda can be used before and
    // after each roll.
    auto value = [&](int i) { return h.Find("Canvas/S" + std::to_string(i))->GetComponent<ScoreboardItem>()->currentValue; };
    // Reported twice with no frame between, so the second report arrives before the first roll can
    // have finished.
    m->BallGameOver();
    m->BallGameOver();
    h.Seconds(3);
    EXPECT_EQ(value(1), Lv3GameManager::kScore);
    EXPECT_EQ(value(2), 0) << "the next judge waits for the card trick";
    m->CardGameOver();
    m->CardGameOver();
    h.Seconds(4);
    EXPECT_EQ(value(2), Lv3GameManager::kScore);
    m->HeiPaoGameOver();
    h.Seconds(6);
    EXPECT_EQ(value(3), Lv3GameManager::kScore);
    // Looks at the first judge again after the other two have rolled, which shows that later
    // trials leave its score alone.
    EXPECT_EQ(value(1), Lv3GameManager::kScore) << "a second report rolls nothing on";
    // Received counts each report, including the repeated ones. The 2 proves that the second call
    // did arrive and that it was the roll that was held back.
    EXPECT_EQ(m->Received(1), 2);
    EXPECT_EQ(m->Received(2), 2);
}

}  // namespace
}  // namespace wl::testing
