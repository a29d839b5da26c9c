// Chapter 4 played by input only, from the map's medallion to the victory panel and back;
// the same chapter played clumsily; and the magic circle's edge cases, from a fresh scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/chapters/chapter4/chapter_manager.h"
#include "game/chapters/chapter4/magic_circle_game.h"
#include "game/interaction/guide.h"
#include "game/interaction/item_watchers.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/ui_rotate_anims.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;
using stage::testing::Harness;
using stage::testing::PlayedCount;

namespace {

constexpr const char* kGame = "Canvas/FaZhenGame";
constexpr const char* kWand = "Canvas/FaZhenGame/Items/Wand";
constexpr const char* kCircle = "Canvas/FaZhenGame/FaZhen";

// The alpha an object is drawn with (its canvas groups and those above it).
Lv4FaZhenGame* Game(Harness& h) {
    // Gives null while another scene is up. Fetch it again after a scene change, because the
    // component belongs to the scene it was loaded with.
    GameObject* o = h.Find(kGame);
    return o ? o->GetComponent<Lv4FaZhenGame>() : nullptr;
}

Lv4GameManager* Manager(Harness& h) {
    GameObject* o = h.Find("Lv4");
    return o ? o->GetComponent<Lv4GameManager>() : nullptr;
}

// Reads the speed the circle is set to turn at, not how far it has turned.
float CircleSpeed(Harness& h) {
    return h.Find(kCircle)->GetComponent<UIRotate>()->offsetZ;
}

int LitStars(Harness& h) {
    // A star counts as lit from half its alpha on, so one still fading in is counted before the
    // fade is over.
    int lit = 0;
    for (int i = 0; i < 5; ++i)
        if (h.ShownAlpha(std::string(kCircle) + "/Lit" + std::to_string(i)) > 0.5f) ++lit;
    return lit;
}

// What a run of the chapter showed, frame by frame.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<int> barSteps;  // the progress bar's settled values, in fifths, as they came
    int gameOver = 0;            // most in one visit
    int mostLit = 0;
    bool victory = false;
    bool bearFriendly = false;

    void Frame(Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name != "Level4") return;
        if (Lv4GameManager* m = Manager(h)) gameOver = std::max(gameOver, m->GameOverCount());
        mostLit = std::max(mostLit, LitStars(h));
        // The current bar may be missing or of another kind; the cast gives null in both cases and
        // the frame is skipped.
        auto* bar = dynamic_cast<ProgressBar2*>(ProgressBar::Instance());
        if (bar && bar->display && bar->display->fill) {
            const float fifths = bar->display->fill->fillAmount * 5;
            const int step = int(std::lround(fifths));
            // Only values at rest on a fifth are taken: a fill of 0.4 makes 2.0 and counts, 0.47
            // makes 2.35 and does not. An empty bar is not recorded, so a fresh bar shows up as
            // the list starting again at 1.
            if (std::abs(fifths - float(step)) < 0.01f && step > 0 && (barSteps.empty() || barSteps.back() != step))
                barSteps.push_back(step);
        }
        // Both must hold in the same frame: the new bear fully there and the old one gone. A
        // crossfade halfway through does not count.
        bearFriendly = bearFriendly || (h.ShownAlpha("Canvas/Stage/Bear/New") > 0.99f &&
                                        h.ShownAlpha("Canvas/Stage/Bear/Old") < 0.01f);
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            victory = victory || h.ShownAlpha(button->Path()) > 0.95f;
    }
};

TEST(Chapter4Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter4", failure, [&] { w.Frame(h); })) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level4", "Loading", "Map"}));
    EXPECT_EQ(w.barSteps, (std::vector<int>{1, 2, 3, 4, 5})) << "a fifth of the bar for each star";
    EXPECT_EQ(w.mostLit, 5);
    EXPECT_EQ(w.gameOver, 1);
    EXPECT_TRUE(w.bearFriendly);
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(PlayedCount("chime"), 5) << "each star answers once";
    EXPECT_EQ(PlayedCount("熊吼"), 1);
    EXPECT_EQ(PlayedCount("水晶球"), 1);
    EXPECT_EQ(PlayedCount("熊叫声"), 1);
    EXPECT_EQ(PlayedCount("成功通关"), 1);
}

TEST(Chapter4Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter4-clumsy", failure, [&] { w.Frame(h); }, 240)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level4", "Loading", "Map",
                                                  "Loading", "Level4", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    EXPECT_EQ(w.barSteps, (std::vector<int>{1, 2, 1, 2, 3, 4, 5}))
        << "two stars, then a fresh bar on the return; the star lit twice fills it once";
    EXPECT_EQ(w.gameOver, 1);
    EXPECT_TRUE(w.victory);
    // The sound log covers the whole run, so both visits add up here, unlike the step counts
    // above, which are the most seen in one visit.
    EXPECT_EQ(PlayedCount("chime"), 2 + 5) << "two stars before leaving, five after coming back";
    EXPECT_EQ(PlayedCount("熊吼"), 2) << "once a visit";
    EXPECT_EQ(PlayedCount("水晶球"), 1);
    EXPECT_EQ(PlayedCount("熊叫声"), 1);
    EXPECT_EQ(PlayedCount("成功通关"), 1);
}

// ---- The magic circle, from a freshly loaded scene ---------------------------------------

// A drag by the mouse from one object's centre to another's, over a few frames.
void Drag(Harness& h, const std::string& from, const std::string& to) {
    Vec2 a, b;
    // Both ends are found before the button goes down, so a missing target fails without leaving a
    // drag half done.
    ASSERT_TRUE(h.ScreenPointOf(from, a)) << from;
    ASSERT_TRUE(h.ScreenPointOf(to, b)) << to;
    h.PointerDown(a);
    h.Frames(2);
    // The pointer moves a tenth of the way per frame, from 100 to 300 as 120, 140 and so on, so
    // that the drag is seen moving and not just jumping to its end.
    for (int i = 1; i <= 10; ++i) {
        h.PointerMove(a + (b - a) * (float(i) / 10));
        h.Frames(1);
    }
    h.PointerUp(b);
    // These two frames and the half second are counted in the spin test below, as the time already
    // gone since the last drop. Change them together.
    h.Frames(2);
    h.Seconds(0.5f);
}

// Through the opening dialogue by taps, then until the drag game is open.
void OpenTheCircle(Harness& h) {
    ASSERT_TRUE(h.LoadScene("Level4"));
    h.Frames(2);
    ASSERT_NE(Manager(h), nullptr);
    ASSERT_NE(Game(h), nullptr);
    for (int line = 0; line < 3; ++line) {
        const std::string txt = "Dialogue/Panel/Txt" + std::to_string(line);
        // Each line is waited for before its tap, so a tap cannot be spent on the line before. The
        // wait stops after 600 frames, and a dialogue that is stuck shows in the assertions that
        // follow.
        for (int i = 0; i < 600 && h.ShownAlpha(txt) < 0.95f; ++i) h.Frames(1);
        h.Seconds(1.2f);
        ASSERT_TRUE(h.Tap("Dialogue/Panel/nextBtn")) << txt;
    }
    // The panel opens only after the bear has arrived, so both are waited for, within 900 frames.
    for (int i = 0; i < 900 && !(Manager(h)->BearArrived() && h.ShownAlpha(kGame) > 0.95f); ++i) h.Frames(1);
    h.Seconds(1.2f);  // the drag game opens a second after the panel
    ASSERT_GT(h.ShownAlpha(kGame), 0.95f) << "the circle's panel is open";
}

void ChargeTheCircle(Harness& h) {
    // A fatal failure inside a helper leaves only that helper; the wrapper passes it on, so the
    // charging stops at the first drag that fails.
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(Drag(h, kWand, std::string(kGame) + "/Targets/Spot" + std::to_string(i)));
    ASSERT_TRUE(Game(h)->Charged());
}

TEST(Chapter4Circle, TheBearComesForwardGrownAndRoarsOnceBeforeTheCircleOpens) {
    Harness h;
    ASSERT_NO_FATAL_FAILURE(OpenTheCircle(h));
    Transform* bear = h.Find("Canvas/Stage/Bear")->GetTransform();
    EXPECT_NEAR(bear->LocalScale().x, 1, 0.001f);
    const Vec3 at = h.Find("Canvas/Stage/BearPos")->GetTransform()->Position();
    EXPECT_NEAR(bear->Position().x, at.x, 0.001f);
    EXPECT_NEAR(bear->Position().y, at.y, 0.001f);
    EXPECT_EQ(PlayedCount("熊吼"), 1);
    GameObject* heroine = h.Find("Canvas/Stage/PeopleSlot/People");
    ASSERT_NE(heroine, nullptr) << "she took her place";
    // Her place is given relative to the slot, so 0 means she stands exactly where the slot is.
    EXPECT_NEAR(heroine->GetTransform()->LocalPosition().x, 0, 0.001f);
    EXPECT_NEAR(heroine->GetTransform()->LocalScale().x, 1, 0.001f);
}

TEST(Chapter4Circle, TheCircleSpeedsUpEveryStageAndReachesTheBearAtSevenSeconds) {
    Harness h;
    ASSERT_NO_FATAL_FAILURE(OpenTheCircle(h));
    ASSERT_NO_FATAL_FAILURE(ChargeTheCircle(h));
    Lv4FaZhenGame* game = Game(h);
    // The times in the messages fit a duration of 1.5 s: speed changes at 1.5, 3 and 4.5, arrival
    // at 4 * 1.5 + 1 = 7 and the end at 5 * 1.5 = 7.5.
    const float d = game->duration;
    // Seconds since the last drop: the charge took effect at that drop, followed by 0.5 s.
    float t = 0.5f + 2 / 60.0f;
    // Takes a time since the charge and runs only what is left until then: with 0.53 s gone,
    // asking for 1.4 runs about 0.87 s. The times must be given in rising order.
    auto until = [&](float when) {
        h.Seconds(when - t);
        t = when;
    };
    EXPECT_EQ(game->SpinStage(), 0);
    until(d - 0.1f);
    EXPECT_EQ(game->SpinStage(), 0);
    // Each stage is looked at 0.1 s after its boundary, so a frame more or less does not matter.
    // The speeds come from the game itself, so tuning them does not break the test.
    const struct {
        float at;
        int stage;
        float speed;
    } stages[] = {{d + 0.1f, 1, game->speed1}, {2 * d + 0.1f, 2, game->speed2}, {3 * d + 0.1f, 3, game->speed3}};
    for (const auto& s : stages) {
        until(s.at);
        EXPECT_EQ(game->SpinStage(), s.stage) << "at " << s.at << " s";
        EXPECT_FLOAT_EQ(CircleSpeed(h), s.speed) << "at " << s.at << " s";
    }
    // The arrival is caught between two looks, 0.1 s before and 0.1 s after it is due, so both an
    // early and a late one fail.
    until(4 * d + 0.9f);
    EXPECT_FALSE(game->Arrived()) << "still flying";
    until(4 * d + 1.1f);
    EXPECT_TRUE(game->Arrived()) << "on the bear 7 s after the charge";
    // Arriving and ending are separate moments; the manager is told only at the fifth duration,
    // half a second after the arrival.
    EXPECT_EQ(Manager(h)->GameOverCount(), 0);
    until(5 * d + 0.1f);
    EXPECT_EQ(game->SpinStage(), 5);
    EXPECT_EQ(Manager(h)->GameOverCount(), 1) << "the game ends at 7.5 s";
}

TEST(Chapter4Circle, ADragOrATapDuringTheSpinDoesNothing) {
    Harness h;
    ASSERT_NO_FATAL_FAILURE(OpenTheCircle(h));
    ASSERT_NO_FATAL_FAILURE(ChargeTheCircle(h));
    h.Seconds(2);
    // The charging has already rung the chimes, so the count is remembered here and compared after
    // the presses.
    const int chimes = PlayedCount("chime");
    EXPECT_FALSE(h.Find(kWand)->ActiveInHierarchy()) << "the wand has gone";
    Drag(h, kCircle, std::string(kGame) + "/Targets/Spot2");
    Drag(h, std::string(kGame) + "/Targets/Spot0", std::string(kGame) + "/Targets/Spot4");
    // The tap must find its target and still change nothing; a tap that could not be made would
    // prove nothing.
    EXPECT_TRUE(h.Tap(std::string(kGame) + "/Targets/Spot3"));
    // With the 2 s above this goes past the 7.5 s the spin takes, so an ending that came twice
    // would have shown by now.
    h.Seconds(8);
    EXPECT_EQ(PlayedCount("chime"), chimes);
    EXPECT_EQ(PlayedCount("水晶球"), 1);
    EXPECT_EQ(Manager(h)->GameOverCount(), 1);
    EXPECT_FLOAT_EQ(h.Find(kGame)->GetComponent<ItemDrag2Trigger>()->completion, 1);
}

TEST(Chapter4Circle, LeavingMidSpinAndComingBackStartsClean) {
    Harness h;
    ASSERT_NO_FATAL_FAILURE(OpenTheCircle(h));
    ASSERT_NO_FATAL_FAILURE(ChargeTheCircle(h));
    // With the half second after the last drop this makes about 4 s, between the second change at
    // 3 and the third at 4.5, so some 3.5 s of the spin are still to come when the scene is left.
    h.Seconds(3.5f);  // spinning at its second speed
    ASSERT_EQ(Game(h)->SpinStage(), 2);
    h.Back();
    for (int i = 0; i < 1200 && h.GetEngine().Scenes().ActiveScene()->Name() != "Map"; ++i) h.Frames(1);
    ASSERT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Map");
    h.Seconds(1);
    ASSERT_TRUE(h.LoadScene("Level4"));
    h.Seconds(10);  // longer than the old spin had left
    // The game is looked up again, because the one charged above went with the scene that was
    // left.
    Lv4FaZhenGame* game = Game(h);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Charged());
    EXPECT_EQ(game->SpinStage(), 0);
    EXPECT_EQ(Manager(h)->GameOverCount(), 0);
    EXPECT_EQ(LitStars(h), 0);
    EXPECT_LT(h.ShownAlpha(kGame), 0.01f) << "the circle's panel waits for the bear";
    Transform* circle = h.Find(kCircle)->GetTransform();
    EXPECT_NEAR(circle->LocalEulerAngles().z, 0, 0.001f) << "not turning";
    EXPECT_NEAR(circle->LocalScale().x, 1, 0.001f);
    EXPECT_GT(h.ShownAlpha("Canvas/Stage/Bear/Old"), 0.99f);
    EXPECT_LT(h.ShownAlpha("Canvas/Stage/Bear/New"), 0.01f);
    // The count spans both visits, and the one sound belongs to the first.
    EXPECT_EQ(PlayedCount("水晶球"), 1) << "nothing of the old spin played on";
    // And the chapter plays on from its start.
    ASSERT_GT(h.ShownAlpha("Dialogue/Panel/Txt0"), 0.95f);
}

TEST(Chapter4Circle, AHesitatingChildIsShownTheNextStarAgainAndAgain) {
    Harness h;
    ASSERT_NO_FATAL_FAILURE(OpenTheCircle(h));
    // Lighting the first star makes the second the next one still dark, which is where the hint
    // has to lead.
    Drag(h, kWand, std::string(kGame) + "/Targets/Spot0");
    int appearances = 0;
    bool was = false;
    // Starts far away, so if no hand ever shows, the distance check fails too.
    float nearestToSpot1 = 1e9f;
    const Vec3 spot1 = h.Find(std::string(kGame) + "/Targets/Spot1")->GetTransform()->Position();
    // 720 frames are 12 s at 60 frames a second, enough for the hints due at 5 s and 10 s.
    for (int i = 0; i < 60 * 12; ++i) {
        h.Frames(1);
        Guide* g = Guide::Instance();
        const bool on = g && g->hand && g->hand->GetGameObject()->ActiveInHierarchy();
        if (on && !was) ++appearances;
        // The nearest point of all appearances is kept, because the hand starts its glide
        // elsewhere and is at the star only for part of the time.
        if (on) nearestToSpot1 = std::min(nearestToSpot1, (g->hand->Position() - spot1).Length());
        was = on;
    }
    EXPECT_GE(appearances, 2) << "the hint comes at 5 s and again at 10 s";
    EXPECT_LT(nearestToSpot1, 0.5f) << "it glides to the next star still dark";
}

}  // namespace
