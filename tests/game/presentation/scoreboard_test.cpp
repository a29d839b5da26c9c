// Rolling digits, the two-digit score, the comparison chart and the countdown.
#include "game/presentation/scoreboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/presentation/count_down.h"
#include "stage/tween/tween_manager.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// A strip of the digits 0..9 followed by 0 again, 55 units apart.
std::string Strip(const std::string& name, const std::string& extra = "") {
    // Eleven children, D0 at y 0 down to D10 at y -550. D10 shows 0 again, so a roll past 9 can
    // run on to it and then jump back to D0 unseen.
    std::string children;
    for (int k = 0; k <= 10; ++k)
        children += std::string(k ? "," : "") + R"({"name": "D)" + std::to_string(k) +
                    R"(", "rect": {"pos": [0, )" + std::to_string(-55 * k) + "]}}";
    // contentRect is a full path from the Canvas, so the strip must be placed directly below it.
    // Anything in extra is added to the component's own fields.
    return R"({"name": ")" + name + R"(", "rect": {"size": [60, 60]},
        "components": [{"type": "ScoreboardItem", "contentRect": "Canvas/)" +
           name + R"(/Strip")" + extra + R"(}],
        "children": [{"name": "Strip", "rect": {}, "children": [)" +
           children + "]}]}";
}

class ScoreTest : public ViewTest {
protected:
    static int Played(const std::string& group) { return stage::testing::PlayedCount(group); }
    // Steps until `done` holds; the game time then, or -1 after `limit` seconds.
    float TimeUntil(const std::function<bool()>& done, float limit) {
        // Counts whole frames at 60 to the second and tests after each step, so at least one frame
        // passes. The result is the absolute clock, not the time waited, and callers subtract
        // their own start.
        for (int f = 0; f < int(limit * 60); ++f) {
            h.Frames(1);
            if (done()) return Time::Now();
        }
        return -1;
    }
    // A digit counts as rolling while a tween is running on its strip.
    bool Rolling(ScoreboardItem* d) { return TweenManager::Get().IsTweening(d->contentRect.Get()); }
};

// Both digits start together, but the units digit makes all 56 steps while the tens digit makes 5
// slow ones. That is why the two finish at different times.
TEST_F(ScoreTest, TwoDigitScoreRollsEachDigitAtItsOwnPace) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(Strip("Units") + "," + Strip("Tens") + R"(,
        {"name": "Score", "components": [{"type": "Scoreboard", "scoreboardItem0": "Canvas/Units",
          "scoreboardItem1": "Canvas/Tens"}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* units = h.Find("Canvas/Units")->GetComponent<ScoreboardItem>();
    auto* tens = h.Find("Canvas/Tens")->GetComponent<ScoreboardItem>();
    EXPECT_FLOAT_EQ(tens->spentTimeWith1Num, 1.0f) << "the tens digit is ten times slower";

    const float start = Time::Now();
    h.Find("Canvas/Score")->GetComponent<Scoreboard>()->ToNum(56);
    // -1 means still rolling. The loop keeps the first idle frame of each digit and gives up after
    // 420 frames, and a digit that never stopped then fails the checks with its -1.
    float tensDone = -1, unitsDone = -1;
    for (int f = 0; f < 7 * 60 && (tensDone < 0 || unitsDone < 0); ++f) {
        h.Frames(1);
        if (tensDone < 0 && !Rolling(tens)) tensDone = Time::Now() - start;
        if (unitsDone < 0 && !Rolling(units)) unitsDone = Time::Now() - start;
    }
    // Tens: 5 steps of 1.0 s. Units: 56 steps of 0.1 s, which is 5.6 s. A units digit going
    // straight to 6 would be done after 0.6 s. Three frames of slack cover the stepping.
    EXPECT_NEAR(tensDone, 5.0f, 3 * kFrame);
    EXPECT_NEAR(unitsDone, 5.6f, 3 * kFrame);
    // The total keeps counting through the wraps, while currentValue holds the digit on show.
    EXPECT_EQ(units->currentTotalValue, 56);
    EXPECT_EQ(units->currentValue, 6) << "56 steps on a strip that wraps every ten";
    EXPECT_EQ(tens->currentValue, 5);
    // The strip moves up by 55 units for each digit: 330 for the 6 and 275 for the 5.
    EXPECT_NEAR(units->contentRect->LocalPosition().y, 55 * 6, 0.01f);
    EXPECT_NEAR(tens->contentRect->LocalPosition().y, 55 * 5, 0.01f);
}

TEST_F(ScoreTest, ScoreBelowTenLeavesTheTensDigitStill) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(Strip("Units") + "," + Strip("Tens") + R"(,
        {"name": "Score", "components": [{"type": "Scoreboard", "scoreboardItem0": "Canvas/Units",
          "scoreboardItem1": "Canvas/Tens"}]})")));
    h.Frames(1);
    auto* tens = h.Find("Canvas/Tens")->GetComponent<ScoreboardItem>();
    h.Find("Canvas/Score")->GetComponent<Scoreboard>()->ToNum(7);
    // The units digit needs only 7 * 0.1 = 0.7 s, so anything still rolling after 3 s would not
    // stop by itself.
    h.Seconds(3);
    EXPECT_FALSE(Rolling(tens)) << "a count of zero steps must not roll for ever";
    EXPECT_EQ(tens->currentValue, 0);
    EXPECT_EQ(h.Find("Canvas/Units")->GetComponent<ScoreboardItem>()->currentValue, 7);
}

TEST_F(ScoreTest, DigitToNumContinuesFromTheDigitShownAndWraps) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(Strip("D"))));
    h.Frames(1);
    auto* d = h.Find("Canvas/D")->GetComponent<ScoreboardItem>();
    // The repeated 0 at the end of the strip is counted as well.
    EXPECT_EQ(d->childCount, 11);
    d->ToNum(8);
    // Eight steps of 0.1 s take 0.8 s, so the digit is at rest before it is sent on.
    h.Seconds(1);
    EXPECT_EQ(d->currentValue, 8);
    d->ToNum(3);  // 8 -> 9 -> 10 (shows 0) -> jump to 0 -> 1 -> 2 -> 3
    // The clock stands at about 1 s when the second roll starts, hence the subtraction. From 8 to
    // 3 is five steps forward, 0.5 s, and a roll that never ended would give -2.
    EXPECT_NEAR(TimeUntil([&] { return !Rolling(d); }, 2) - 1.0f, 0.5f, 0.15f);
    EXPECT_EQ(d->currentValue, 3);
    // 8 from the first roll plus the 5 steps of the second.
    EXPECT_EQ(d->currentTotalValue, 13) << "ToNum counts on";
}

TEST_F(ScoreTest, ChartRanksTheHigherBarFirstAndATieToBarTwo) {
    // Builds one bar: a header that rises, three segments that start inactive, and a badge for
    // each rank. References are full paths, so the bar must sit directly below the Canvas.
    auto bar = [](const std::string& n) {
        return R"({"name": ")" + n + R"(", "components": [{"type": "ScoreboardHistogram",
            "header": "Canvas/)" +
               n + R"(/Header", "startPos": [0, 10],
            "items": ["Canvas/)" +
               n + R"(/S0", "Canvas/)" + n + R"(/S1", "Canvas/)" + n + R"(/S2"],
            "rankingItems": ["Canvas/)" +
               n + R"(/First", "Canvas/)" + n + R"(/Second"]}],
          "children": [{"name": "Header", "rect": {}},
            {"name": "S0", "active": false}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
            {"name": "First", "rect": {}}, {"name": "Second", "rect": {}}]})";
    };
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(bar("A") + "," + bar("B") + R"(,
        {"name": "Chart", "components": [{"type": "ScoreboardHistogramGroup",
          "scoreboardHistogram1": "Canvas/A", "scoreboardHistogram2": "Canvas/B"}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* group = h.Find("Canvas/Chart")->GetComponent<ScoreboardHistogramGroup>();
    auto* a = h.Find("Canvas/A")->GetComponent<ScoreboardHistogram>();
    auto* b = h.Find("Canvas/B")->GetComponent<ScoreboardHistogram>();

    // Ranks are settled at once from the two scores, before either bar has grown.
    group->ToNum(25, 12);
    EXPECT_EQ(a->ranking, 1);
    EXPECT_EQ(b->ranking, 2);
    // At 0.1 s a point, both bars have counted 11 here: enough for A's second segment at 10, but
    // one short of the end of B at 12.
    h.Seconds(1.1f);
    EXPECT_TRUE(h.Find("Canvas/A/S1")->ActiveSelf()) << "segment two at 10 x 0.1 s";
    EXPECT_FALSE(h.Find("Canvas/A/S2")->ActiveSelf()) << "25 points make two segments";
    EXPECT_TRUE(h.Find("Canvas/B/S0")->ActiveSelf());
    EXPECT_FALSE(h.Find("Canvas/B/S1")->ActiveSelf()) << "12 points make one segment";
    EXPECT_EQ(group->endCount, 0);
    // 1.3 s in total, past B's end at 1.2 s. The next wait brings it to 2.6 s, past A's end at 2.5
    // s.
    h.Seconds(0.2f);
    EXPECT_EQ(group->endCount, 1) << "bar B ends after 12 x 0.1 s";
    h.Seconds(1.3f);
    EXPECT_EQ(group->endCount, 2) << "bar A after 25 x 0.1 s";
    EXPECT_FALSE(h.Find("Canvas/A/S2")->ActiveSelf());
    // The header starts at the y of startPos and climbs 2 units a point: 10 + 50 = 60.
    EXPECT_NEAR(h.Find("Canvas/A/Header")->GetRectTransform()->AnchoredPosition().y, 10 + 25 * 2,
                0.01f);
    // Time for the badges to fade in. Each bar shows the badge of its own rank and leaves the
    // other one hidden.
    h.Seconds(1);
    EXPECT_GT(Alpha(h.Find("Canvas/A/First")), 0.9f);
    EXPECT_LT(Alpha(h.Find("Canvas/A/Second")), 0.1f) << "badges start hidden";
    EXPECT_GT(Alpha(h.Find("Canvas/B/Second")), 0.9f);

    // A second run on the same chart: the end count must go back to 0 and the ranks must change
    // without a frame in between.
    group->ToNum(30, 30);
    EXPECT_EQ(group->endCount, 0);
    EXPECT_EQ(a->ranking, 2) << "a tie ranks bar 2 first";
    EXPECT_EQ(b->ranking, 1);
}

TEST_F(ScoreTest, CountdownOfThreeBeepsAtZeroOneTwoAndFinishesAtFour) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
        {"name": "Items", "rect": {}, "children": [{"name": "Three", "rect": {}},
          {"name": "Two", "rect": {}}, {"name": "One", "rect": {}}]},
        {"name": "CountDown", "components": [{"type": "CountDown",
          "itemDisplayInOrder": {"displayTranParent": "Canvas/Items"}}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* c = h.Find("Canvas/CountDown")->GetComponent<CountDown>();
    EXPECT_EQ(c->itemDisplayInOrder.count(), 3);
    EXPECT_LT(Alpha(h.Find("Canvas/Items/Three")), 0.01f) << "all hidden before Play";
    // A list rather than a flag, so that a second firing would be noticed.
    std::vector<float> finished;
    c->finishEvent.AddListener([&] { finished.push_back(Time::Now()); });

    const float start = Time::Now();
    std::vector<float> beeps;
    c->Play();
    int heard = 0;
    for (int f = 0; f < 5 * 60; ++f) {
        // The count is compared before the frame is stepped, so a beep made inside Play itself is
        // noted at time 0. Each later rise is noted once, with the time it was heard.
        if (Played("3倒数") > heard) {
            heard = Played("3倒数");
            beeps.push_back(Time::Now() - start);
        }
        // Frame 90 is 1.5 s, the middle of the second item's turn and well away from its fades.
        if (f == 90) {
            EXPECT_GT(Alpha(h.Find("Canvas/Items/Two")), 0.9f) << "item 2 during second 1..2";
        }
        h.Frames(1);
    }
    // The loop runs for 5 s, so this also rules out a beep at 3 or at 4.
    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_NEAR(beeps[0], 0.0f, kTimeTolerance);
    EXPECT_NEAR(beeps[1], 1.0f, kTimeTolerance);
    EXPECT_NEAR(beeps[2], 2.0f, kTimeTolerance);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0] - start, 4.0f, kTimeTolerance);
    EXPECT_LT(Alpha(h.Find("Canvas/Items/One")), 0.01f) << "after the last item nothing shows";
}

}  // namespace
}  // namespace wl::testing
