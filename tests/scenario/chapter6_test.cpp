// Chapter 6 played by input only, from the map's medallion to the victory panel and back;
// and the same chapter played clumsily (tools dropped wrong, taps during flights, the back
// key and a return, the crank turned backwards, a fruit dropped on nothing, a fruit sized to
// its limits).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter6/cafe_game.h"
#include "game/chapters/chapter6/chapter_manager.h"
#include "game/chapters/chapter6/curtain.h"
#include "game/chapters/chapter6/stirrer.h"
#include "game/presentation/progress_bar.h"
#include "game/puzzle/operating_arm_ctrl.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;
using stage::testing::Harness;
using stage::testing::PlayedCount;

namespace {

// ExpectTheWholeChapter compares this with the manager's list by plain equality, so a missing,
// repeated or swapped stage fails.
const std::vector<std::string> kStages = {"scrape", "wipe", "curtain", "tidy", "cafe", "fruit", "victory"};
constexpr const char* kCafe = "Canvas/CafePanel";
constexpr const char* kArm = "Canvas/FruitPanel/Puzzle/Arm";

// What a run of the chapter showed, frame by frame.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<std::string> stages;  // the last visit's, as the manager reported them
    // Running maxima that are not reset between visits, so one count too many in either visit
    // stays visible at the end.
    int zones = 0, circles = 0;       // most accepted crank zones and stirring circles in a visit
    bool barFullWhileGrinding = false, barFullWhileStirring = false;
    bool roomBefore = false, roomAfter = false;
    // The start values lie outside the expected range, so the first held fruit replaces both: a
    // scale of 1 gives 1 and 1. If none is ever held they stay 0 and 100.
    float biggest = 0, smallest = 100;  // the fruit in the handle
    bool victory = false;

    // Runs from the PlayScript callback and only reads the scene. What it sees may last a few
    // frames, so flags latch and numbers keep their extremes.
    void Frame(Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        // Repeats in a row collapse, but a later return is a new entry: Map, Map, Loading, Map
        // becomes Map, Loading, Map.
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        // This must come before the lookups below, which dereference the cafe panel, stirrer and
        // arm without a null check and so need Level6 to be the active scene.
        if (name != "Level6") return;
        if (GameObject* lv = h.Find("Lv6"))
            if (auto* m = lv->GetComponent<Lv6GameManager>()) stages = m->StagesDone();
        auto* cafe = h.Find(kCafe)->GetComponent<CafeGameCtrl>();
        auto* stirrer = h.Find(std::string(kCafe) + "/group_panel_scale/Content/Cup/Stirrer")->GetComponent<JiaoBanQiCtrl>();
        zones = std::max(zones, cafe->AcceptedZones());
        circles = std::max(circles, stirrer->CirclesDone());
        // The cast yields null when there is no bar or it is of another type, and `full` is then
        // false.
        auto* bar = dynamic_cast<ProgressBar2*>(ProgressBar::Instance());
        const bool full = bar && bar->display && bar->display->fill && bar->display->fill->fillAmount > 0.99f;
        // One bar is read for both tasks, so the counters tell them apart: all zones with 0
        // circles is the grinder's full bar, all circles the cup's.
        if (full && cafe->AcceptedZones() == CafeGameCtrl::kGrindSteps && stirrer->CirclesDone() == 0)
            barFullWhileGrinding = true;
        if (full && stirrer->CirclesDone() == JiaoBanQiCtrl::kCircles) barFullWhileStirring = true;
        // The shabby room at the start, the clean one at the end.
        if (h.ShownAlpha("Canvas/Room/Curtain/Torn") > 0.99f && h.ShownAlpha("Canvas/Room/Mess/Pen") > 0.99f)
            roomBefore = true;
        // All six conditions must hold in the same frame, so a half-finished room does not count;
        // the books and paper must have faded out.
        if (h.ShownAlpha("Canvas/Room/Curtain/Mended") > 0.99f && h.ShownAlpha("Canvas/Room/Coffee") > 0.99f &&
            h.ShownAlpha("Canvas/Room/Mess/Shelf/Place1") > 0.99f && h.ShownAlpha("Canvas/Room/Mess/Books/Book1") < 0.01f &&
            h.ShownAlpha("Canvas/Room/Mess/Paper/Paper1") < 0.01f && h.ShownAlpha("Canvas/Room/PlateSlot") > 0.99f)
            roomAfter = true;
        // Sizes are sampled only while the arm is active and holds a fruit; the x scale stands for
        // the size.
        if (auto* arm = h.Find(kArm)->GetComponent<OperatingArmCtrl>(); arm && arm->isActive && arm->dragItem) {
            const float s = arm->dragItem->GetTransform()->LocalScale().x;
            biggest = std::max(biggest, s);
            smallest = std::min(smallest, s);
        }
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            victory = victory || h.ShownAlpha(button->Path()) > 0.95f;
    }
};

// The stages are the last visit's, while the sound counts cover the whole run, so in a run with
// two visits a sound repeated in the second would fail here.
void ExpectTheWholeChapter(const Watch& w, Harness& h) {
    EXPECT_EQ(w.stages, kStages) << "every stage in order, each once";
    EXPECT_EQ(w.zones, CafeGameCtrl::kGrindSteps) << "twenty zones fill the grinder, not one more";
    EXPECT_EQ(w.circles, JiaoBanQiCtrl::kCircles) << "ten circles fill the cup, not one more";
    EXPECT_TRUE(w.barFullWhileGrinding);
    EXPECT_TRUE(w.barFullWhileStirring);
    EXPECT_TRUE(w.roomBefore) << "the shabby room is seen";
    EXPECT_TRUE(w.roomAfter) << "and the room made over";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(PlayedCount("成功通关"), 1) << "the victory sound once";
    EXPECT_EQ(PlayedCount("针缝"), ZhenXianDragCtrl::kStitches) << "the curtain is sewn once";
    EXPECT_EQ(PlayedCount("笑声"), 1) << "the fruit plate is finished once";
    // The stored level counts from zero, so chapter 6 is 5.
    EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel"), 5);
}

TEST(Chapter6Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    Harness h;
    Watch w;
    std::string failure;
    // The assertion ends the test if the script fails, so a partial record is not compared below.
    ASSERT_TRUE(h.PlayScript("chapter6", failure, [&] { w.Frame(h); }, 240)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level6", "Loading", "Map"}));
    ExpectTheWholeChapter(w, h);
    EXPECT_FALSE(h.GetEngine().Store().GetString("Lv6FruitPlate").empty()) << "the plate is kept for the next visit";
}

TEST(Chapter6Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter6-clumsy", failure, [&] { w.Frame(h); }, 360)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level6", "Loading", "Map",
                                                  "Loading", "Level6", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    ExpectTheWholeChapter(w, h);
    // The extremes cover every sampled frame, so both overshooting and falling short fail: 2.1 or
    // 1.9 would not match.
    EXPECT_FLOAT_EQ(w.biggest, 2.0f) << "the fruit grows to its largest and no further";
    EXPECT_FLOAT_EQ(w.smallest, 0.3f) << "and shrinks to its smallest and no further";
}

}  // namespace
