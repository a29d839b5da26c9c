// Chapter 5 played by input only, from the map's medallion to the victory panel and back; and
// the same chapter played clumsily (wrong drops, taps on the spinning wheel, the back key while
// it spins and in again: the second visit starts cleanly and spins three times).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter5/bird_ctrl.h"
#include "game/chapters/chapter5/prize_wheel.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

bool Shown(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    return o && o->ActiveInHierarchy();
}

// What a run of the chapter showed, frame by frame; the counts are the most seen in one visit.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<std::string> steps;  // the chapter's stages, in the order they first showed
    int spins = 0;
    std::vector<int> stops;  // the segment of each stop, in order
    int restingBirds = 0;
    bool victory = false;

    void Mark(const std::string& stage) {
        if (std::find(steps.begin(), steps.end(), stage) == steps.end()) steps.push_back(stage);
    }

    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
            if (name == "Level5") {
                steps.clear();
                stops.clear();
                spins = 0;
            }
        }
        if (name != "Level5") return;
        if (h.GroupAlpha("Canvas/FlowerGame") > 0.95f) Mark("flower");
        if (h.GroupAlpha("Canvas/BadgeGame") > 0.95f) Mark("badge");
        if (h.GroupAlpha("Canvas/Yard") > 0.95f) Mark("yard");
        if (GameObject* wheel = h.Find("Canvas/Wheel"))
            if (auto* w = wheel->GetComponent<Lv5ZhuanPanGameCtrl>()) {
                if (w->IsSpinning()) Mark("wheel");
                if (w->count > spins) stops.push_back(w->LastSegment());
                spins = std::max(spins, w->count);
            }
        int resting = 0;
        for (int k = 0; k < Lv5BirdCtrl::kBirds; ++k) {
            if (Shown(h, "Bird/Hatch" + std::to_string(k))) Mark("hatch");
            if (Shown(h, "Bird/Fly" + std::to_string(k))) Mark("fly");
            if (Shown(h, "Bird/Rest" + std::to_string(k))) ++resting;
        }
        if (resting) Mark("rest");
        restingBirds = std::max(restingBirds, resting);
        if (h.GroupAlpha("Plot4/Panel/Txt0") > 0.95f) Mark("closing");
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            if (h.GroupAlpha(button->Path()) > 0.95f) {
                victory = true;
                Mark("victory");
            }
    }
};

const std::vector<std::string> kSteps = {"flower", "badge", "yard", "wheel", "hatch",
                                         "fly", "rest", "closing", "victory"};

// `spinSounds`: the spins of the whole run, a visit left by the back key included.
void ExpectOnce(const Watch& w, int spinSounds) {
    EXPECT_EQ(w.steps, kSteps);
    EXPECT_EQ(w.spins, Lv5ZhuanPanGameCtrl::kSpins);
    EXPECT_EQ(w.restingBirds, 1) << "one bird hatches";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount(Lv5ZhuanPanGameCtrl::kSpinSound), spinSounds);
    ASSERT_EQ(w.stops.size(), 3u);
    EXPECT_EQ(w.stops[0] % 2, 0) << "a prize";
    EXPECT_EQ(w.stops[1] % 2, 0) << "a prize";
    EXPECT_EQ(w.stops[2] % 2, 1) << "an egg";
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
}

TEST(Chapter5Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter5", failure, [&] { w.Frame(h); }, 240)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level5", "Loading", "Map"}));
    ExpectOnce(w, 3);
    EXPECT_EQ(stage::testing::PlayedCount(Lv5BirdCtrl::kSound), 1);
}

TEST(Chapter5Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter5-clumsy", failure, [&] { w.Frame(h); }, 300)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level5", "Loading", "Map",
                                                  "Loading", "Level5", "Loading", "Map"}))
        << "back to the map while the wheel spins, and in again";
    ExpectOnce(w, 1 + 3);
}

}  // namespace
