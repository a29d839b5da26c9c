// Click feedback in the real scenes, pressed by input: the start screen's buttons, the
// map's back button, the dialogue's next tap, the victory panel's button and the
// dress-up screen's category buttons each answer the press with a punch (and the sound their
// own handler or the feedback plays, once).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using stage::testing::PlayedCount;

namespace {

class ClickFeedbackScenario : public ::testing::Test {
protected:
    // Taps `button` and returns the largest x scale `watched` (the button when empty) takes
    // in the next `seconds`.
    float PeakAfterTap(const std::string& button, std::string watched = "", float seconds = 0.4f) {
        if (watched.empty()) watched = button;
        EXPECT_TRUE(h.Tap(button)) << button << " is not there to press";
        float peak = 0;
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (GameObject* o = h.Find(watched))
                peak = std::max(peak, o->GetTransform()->LocalScale().x);
            h.Frames(1);
        }
        return peak;
    }
    // Seconds until the object's canvas group shows (at most `limit`).
    bool WaitVisible(const std::string& path, float limit = 6) {
        for (int f = 0; f < int(limit * 60); ++f) {
            if (GameObject* o = h.Find(path); o && o->ActiveInHierarchy()) {
                auto* g = o->GetComponent<CanvasGroup>();
                if (!g || g->alpha > 0.95f) return true;
            }
            h.Frames(1);
        }
        return false;
    }
    stage::testing::Harness h;
};

TEST_F(ClickFeedbackScenario, StartScreenButtonsAndTheLanguagePanelPunchWithTheirOwnSoundOnce) {
    ASSERT_TRUE(h.LoadScene("Start"));
    // The settings cog fans out the music, sound and language buttons.
    const std::string settings = "Canvas/Panel/group_music_fade/Settings/";
    ASSERT_TRUE(WaitVisible(settings + "Cog"));
    h.Seconds(1);
    EXPECT_NEAR(PeakAfterTap(settings + "Cog"), 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("click_btn"), 1);
    const std::string music = settings + "MusicButton";
    ASSERT_TRUE(WaitVisible(music));
    h.Seconds(1);
    EXPECT_NEAR(PeakAfterTap(music), 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("dianji"), 1) << "the music button's own sound, no second one";
    EXPECT_EQ(PlayedCount("ok"), 0);

    const std::string language = settings + "LanguageButton";
    EXPECT_GT(PeakAfterTap(language), 1.25f) << "beyond its pulse's 1.08";
    EXPECT_EQ(PlayedCount("click_btn"), 2);
    const std::string close = "Canvas/LanguagePanel/Card/Close";
    ASSERT_TRUE(WaitVisible(close));
    h.Seconds(1);
    EXPECT_NEAR(PeakAfterTap(close), 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("click_btn"), 3);
    h.Seconds(1);

    const std::string start = "Canvas/Panel/group_button_move/StartButton";
    EXPECT_GT(PeakAfterTap(start), 1.25f) << "beyond the pulse's 1.2";
    EXPECT_EQ(PlayedCount("xiaochenggong"), 1);
    EXPECT_EQ(PlayedCount("ok"), 0);
}

// A chapter scene cut to its frame: its opening dialogue, then the victory panel.
constexpr const char* kDialogueThenVictory = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]},
  {"template": "Templates/ProgressBar"},
  {"template": "Templates/Dialogue", "overrides": {"Panel": {"components": [{"type": "PlotDialogueDisplayCreater",
    "peopleStay": true, "finMsg": {"TargetGO": "Victory", "MessageName": "Victory", "ComponentName": "VictoryView"}}]}}},
  {"template": "Templates/Victory"},
  {"name": "SceneLogic", "components": [{"type": "SceneChangeCtrl"}, {"type": "MyGameStart",
    "myMessage": {"TargetGO": "Dialogue/Panel", "MessageName": "Play", "ComponentName": "PlotDialogueDisplayCreater"}}]}]})";

TEST_F(ClickFeedbackScenario, ChapterDialogueNextTapSpringsTheHintAndTheVictoryButtonPunches) {
    ASSERT_TRUE(h.LoadSceneJson(kDialogueThenVictory));
    const std::string next = "Dialogue/Panel/nextBtn";
    const std::string hint = next + "/Hint";
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(WaitVisible("Dialogue/Panel/Txt" + std::to_string(k))) << k;
        h.Seconds(1.2f);
        // The hint pulses up to 1.08 by itself; the spring takes it beyond.
        EXPECT_GT(PeakAfterTap(next, hint), 1.12f) << "tap " << k;
    }
    const std::string map = "Victory/group_button_spring/MapButton";
    ASSERT_TRUE(WaitVisible(map));
    h.Seconds(1.5f);
    const int clicks = PlayedCount("click_btn");
    EXPECT_NEAR(PeakAfterTap(map), 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("click_btn"), clicks + 1);
}

TEST_F(ClickFeedbackScenario, MapBackButtonPunchesAndSoundsOnceForADoublePress) {
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Seconds(1.5f);
    const std::string back = "Canvas/TopBar/group_back_fade/BackButton";
    ASSERT_TRUE(h.Tap(back));
    float peak = 0;
    for (int f = 0; f < 20; ++f) {
        if (f == 4) h.Tap(back);  // a quick second press while it punches
        if (GameObject* o = h.Find(back)) peak = std::max(peak, o->GetTransform()->LocalScale().x);
        h.Frames(1);
    }
    EXPECT_NEAR(peak, 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("click_btn"), 1);
}

TEST_F(ClickFeedbackScenario, DressUpCategoryButtonPunchesSoundsAndBurstsStars) {
    ASSERT_TRUE(h.LoadScene("DressUp"));
    const std::string category = "Canvas/DressUp/Class1Panel/Cat_头发";
    ASSERT_TRUE(WaitVisible("Canvas/DressUp/Class1Panel"));
    h.Seconds(1);
    auto copies = [this] {
        int n = 0;
        for (GameObject* o : h.Find("Canvas")->Children())
            n += o->Name().find("(Clone)") != std::string::npos;
        return n;
    };
    const int before = copies();
    const int clicks = PlayedCount("click_btn");
    EXPECT_NEAR(PeakAfterTap(category), 1.3f, 0.03f);
    EXPECT_EQ(PlayedCount("click_btn"), clicks + 1);
    EXPECT_GT(copies(), before) << "a star effect at the button";
}

}  // namespace

namespace {

// The grid's cells are bound again whenever the list changes; their feedback stays hooked.
TEST_F(ClickFeedbackScenario, DressUpGridCellsKeepTheirFeedbackWhenTheListRebindsThem) {
    ASSERT_TRUE(h.LoadScene("DressUpGrid"));
    h.Seconds(3);
    const std::string content = "Canvas/Screen/";
    for (const char* category : {"Cell_0", "Cell_1"}) {
        SCOPED_TRACE(category);
        EXPECT_NEAR(PeakAfterTap(content + "Categories/Viewport/Content/" + category), 1.3f, 0.03f);
        h.Seconds(1);
        const int clicks = PlayedCount("click_btn");
        EXPECT_NEAR(PeakAfterTap(content + "Items/Viewport/Content/Cell_2"), 1.3f, 0.03f);
        EXPECT_EQ(PlayedCount("click_btn"), clicks + 1) << "the cell's own sound, once";
        h.Seconds(1);
    }
}

}  // namespace
