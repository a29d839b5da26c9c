// The rating prompt over the real map, by input: it comes on every fourth start of the map,
// lets taps through while it is away, "later" closes it until the next fourth start, and once
// the player chose to rate it never comes again.
#include <gtest/gtest.h>

#include <string>

#include "game/services/parental_gate.h"
#include "stage/core/game_object.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

class MapRatingScenario : public ::testing::Test {
protected:
    void SetUp() override { h.AddOffscreenRenderer(); }
    // Starts the map once more; true when the rating prompt came over it.
    bool StartMapAndSeeThePrompt() {
        EXPECT_TRUE(h.LoadScene("Map"));
        h.Seconds(1.5f);
        GameObject* prompt = h.Find("Canvas/RatePrompt");
        EXPECT_NE(prompt, nullptr);
        if (!prompt) return false;
        auto* group = prompt->GetComponent<CanvasGroup>();
        EXPECT_NE(group, nullptr);
        if (!group) return false;
        const bool shown = group->alpha > 0.99f;
        EXPECT_EQ(group->blocksRaycasts, shown) << "the prompt blocks taps only while it shows";
        return shown;
    }
    SettingsStore& Store() { return h.GetEngine().Store(); }
    stage::testing::Harness h;
};

TEST_F(MapRatingScenario, EveryFourthStartAsksUntilThePlayerRates) {
    for (int start = 1; start <= 8; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const bool shown = StartMapAndSeeThePrompt();
        EXPECT_EQ(shown, start % 4 == 0);
        EXPECT_EQ(Store().GetInt("MapLoadTime"), start);
        if (shown) {
            ASSERT_TRUE(h.Tap("Canvas/RatePrompt/Card/Later"));
            h.Seconds(1);
            EXPECT_LT(h.Find("Canvas/RatePrompt")->GetComponent<CanvasGroup>()->alpha, 0.01f);
        }
    }
    for (int start = 9; start <= 12; ++start) StartMapAndSeeThePrompt();
    // Rating opens a page outside the game: a grown-up answers the gate first.
    ASSERT_TRUE(h.Tap("Canvas/RatePrompt/Card/Rate"));
    h.Seconds(0.5f);
    EXPECT_FALSE(Store().HasKey("RateUs1Time"));
    wl::ParentalGate* gate = wl::ParentalGate::Current();
    ASSERT_NE(gate, nullptr);
    for (char c : std::to_string(gate->Expected())) gate->Press(c - '0');
    h.Seconds(1.5f);
    EXPECT_EQ(Store().GetInt("RateUs1Time"), 1);
    for (int start = 13; start <= 20; ++start) {
        SCOPED_TRACE("after rating, start " + std::to_string(start));
        EXPECT_FALSE(StartMapAndSeeThePrompt());
    }
    EXPECT_EQ(Store().GetInt("MapLoadTime"), 12) << "a rated game counts no more starts";
}

}  // namespace
