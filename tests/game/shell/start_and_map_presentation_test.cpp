// What the child sees and hears on the start screen and when the map opens.
#include <gtest/gtest.h>

#include "game/localization/my_app_language.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/view_display.h"
#include "game/shell/map_start.h"
#include "stage/audio/audio_module.h"
#include "stage/core/game_object.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/text.h"
#include "stage/ui/typewriter.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// What this object's own CanvasGroup shows: 0 if it is missing or inactive, 1 if it has no group.
// Groups on parents are not multiplied in.
float Alpha(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    if (!o || !o->ActiveInHierarchy()) return 0;
    auto* g = o->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1;
}

TEST(StartPresentation, TheButtonPulsesTheMusicPlaysAndTheDetailPanelFollows) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(2);
    auto* pulse = h.Find("Canvas/Panel/group_button_move/StartButton")->GetComponent<wl::UIScaleAnim>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(pulse->scaleMin.x, 0.9f);
    EXPECT_FLOAT_EQ(pulse->scaleMax.y, 1.2f);
    EXPECT_FLOAT_EQ(pulse->durationMin, 1);
    EXPECT_EQ(AudioModule::Find()->Music().Current(), "start");
    const std::string card = "Canvas/DetailPanel/group_detail_scale/Card";
    h.Seconds(1.2f);
    // A card without a CanvasGroup would read 1 here, so this also shows that the card is really
    // being faded.
    EXPECT_LT(Alpha(h, card), 0.05f) << "not before 1.5 s";
    h.Seconds(1.5f);
    EXPECT_GT(Alpha(h, card), 0.95f);
    // The pulse runs: the button's scale moves within its bounds.
    float low = 9, high = 0;
    // 40 steps of 0.05 s cover 2 s, enough to see the scale move by more than 0.1. The limits
    // below are 0.9 and 1.2 with 0.01 of tolerance.
    for (int i = 0; i < 40; ++i) {
        h.Seconds(0.05f);
        float s = h.Find("Canvas/Panel/group_button_move/StartButton")->GetTransform()->LocalScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_GT(high - low, 0.1f);
    EXPECT_GE(low, 0.89f);
    EXPECT_LE(high, 1.21f);
}

class MapOpening : public ::testing::Test {
protected:
    // Both values are stored before the load, because the map acts on them as it opens. A failed
    // ASSERT_TRUE leaves only this method, not the calling test.
    void Open(int showOpening) {
        h.GetEngine().Store().SetInt("ShowOpening", showOpening);
        h.GetEngine().Store().SetInt(wl::MyAppLanguage::key, int(wl::MyAppLanguageType::English));
        ASSERT_TRUE(h.LoadScene("Map"));
        h.Frames(2);
    }
    wl::MapStart* Start() { return h.Find("SceneLogic")->GetComponent<wl::MapStart>(); }
    wl::ViewDisplay* Panel() { return h.Find("Canvas/Opening")->GetComponent<wl::ViewDisplay>(); }
    Text* Words() { return h.Find(kText)->GetComponent<Text>(); }
    static constexpr const char* kCard = "Canvas/Opening/group_card_move/Card";
    static constexpr const char* kText = "Canvas/Opening/group_card_move/Card/Text";
    stage::testing::Harness h;
};

TEST_F(MapOpening, ArrivingFromTheStartScreenTypesTheOpeningOnce) {
    Open(1);
    // The request is used up on opening, so coming back to the map later does not repeat the text.
    EXPECT_EQ(h.GetEngine().Store().GetInt("ShowOpening"), 0);
    EXPECT_EQ(Words()->GetText(), "") << "cleared until it is typed";
    // Still within the pause before typing; about half a second later the first letters are there,
    // but fewer than 20 of the 64.
    h.Seconds(0.9f);
    EXPECT_EQ(Words()->GetText(), "");
    h.Seconds(0.5f);
    const std::string partial = Words()->GetText();
    EXPECT_FALSE(partial.empty());
    EXPECT_LT(partial.size(), 20u) << "typed letter by letter";
    h.Seconds(6);
    EXPECT_EQ(Words()->GetText(), "Welcome to Magic Town! Tap a chapter to start today's adventure.");
    EXPECT_TRUE(Panel()->isShowing());
}

TEST_F(MapOpening, ReturningFromAChapterShowsNothing) {
    Open(0);
    // Long enough for the opening to have started typing, had it been requested.
    h.Seconds(2);
    EXPECT_FALSE(Panel()->isShowing());
    // The panel could be hidden while its text still runs, so the typewriter is checked
    // separately.
    EXPECT_FALSE(h.Find(kText)->GetComponent<Typewriter>()->IsPlaying());
}

TEST_F(MapOpening, CloseTwiceHidesThePanelOnce) {
    Open(1);
    h.Seconds(2);
    int finished = 0;
    // Added after the panel has had 2 s to open, so that it counts the hide that follows.
    Panel()->finishDelegate.AddListener([&] { ++finished; });
    ASSERT_TRUE(h.Tap(std::string(kCard) + "/Close"));
    EXPECT_TRUE(Start()->isClose);
    // Places the second Close inside the running hide. If it started another one, finished would
    // reach 2.
    h.Seconds(0.3f);
    Start()->Close();
    h.Seconds(2);
    EXPECT_FALSE(Panel()->isShowing());
    EXPECT_EQ(finished, 1) << "one hide ran to its end";
    // Open stored the language key, so its absence afterwards is the work of ClearData.
    Start()->ClearData();
    EXPECT_FALSE(h.GetEngine().Store().HasKey(wl::MyAppLanguage::key));
}

}  // namespace
