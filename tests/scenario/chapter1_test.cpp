// Chapter 1 played by input only, from the map's medallion to the victory panel and back;
// the same chapter played clumsily; and the outfit chosen in it worn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chapters/chapter1/chapter_manager.h"
#include "game/chapters/chapter1/face_ctrl.h"
#include "game/chapters/chapter1/pimple_panel.h"
#include "game/dress_up/dress_up_screen.h"
#include "game/interaction/guide.h"
#include "game/presentation/progress_bar.h"
#include "stage/core/engine.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

// Plays chapter 1 from scripts and judges each run by what was seen along the way, not just by
// where it ended. Watch is fed through the script callback and turns the state of the scene into a
// list of scenes, an ordered list of finished steps and a few counts, which ExpectAWholeChapter
// then checks for both the smooth and the clumsy run. The other tests use callbacks of their own:
// one follows the chosen outfit into later scenes, the other measures the hints given to a child
// who waits.
constexpr const char* kPeople = "Canvas/Stage/People";
// The names must match the labels passed to Step, and their order is the order in which the steps
// have to be finished.
const std::vector<std::string> kSteps = {"hair band", "eyebrows", "pimples", "rinse", "mask",
                                         "teeth", "dress-up", "closing", "victory"};

// A missing object gives -1, which is below any real alpha, so a check for "visible enough" fails
// on it without a null test.
float AlphaOf(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    return o ? CanvasGroup::EffectiveAlpha(o) : -1;
}

// What a run of the chapter showed, frame by frame.
struct Watch {
    std::vector<std::string> scenes;
    std::vector<std::string> steps;  // in the order they happened, in the last visit
    int most = 0;                    // the most any one step finished in a visit
    int closeUps = 0;                // pimple close-ups opened in the last visit
    std::vector<float> rinseBar;     // the bar's fill while rinsing
    bool victory = false;

    // A step is noted the first time its condition holds and is kept even if the condition later
    // turns false, so the list shows the order of first completion.
    void Step(const std::string& name, bool done) {
        if (done && std::find(steps.begin(), steps.end(), name) == steps.end()) steps.push_back(name);
    }
    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
            // Entering the chapter again starts the step list afresh, so a visit broken off
            // halfway doesn't mix with the one that reaches the end. The other records, such as
            // the highest count, carry on across visits.
            if (name == "Level1") steps.clear();
        }
        if (name != "Level1") return;
        auto* face = h.Find(kPeople) ? h.Find(kPeople)->GetComponent<Lv1PeopleCtrl>() : nullptr;
        auto* lv = h.Find("Lv1") ? h.Find("Lv1")->GetComponent<Lv1GameManager>() : nullptr;
        auto* panel = h.Find("Canvas/PimplePanel") ? h.Find("Canvas/PimplePanel")->GetComponent<DouDouGameCtrl>() : nullptr;
        // Frames in which part of the chapter is missing are skipped whole, so no step is judged
        // on half a scene.
        if (!face || !lv || !panel) return;
        Step("hair band", AlphaOf(h, std::string(kPeople) + "/FrontBand") > 0.95f);
        Step("eyebrows", AlphaOf(h, std::string(kPeople) + "/BrowsBushy") < 0.05f);
        Step("pimples", face->PimpleStepCount() > 0);
        Step("rinse", face->HuaSaFinished());
        Step("mask", face->MaskCount() > 0);
        Step("teeth", face->shuaYaFinish);
        Step("dress-up", lv->DressUpCount() > 0);
        Step("closing", lv->PlotEndCount() > 0);
        Step("victory", lv->FinishCount() > 0);
        // The highest of all the finish counters over all watched frames. It stays at 1 as long as
        // no step ends twice in a visit, even if a counter starts again on the next one.
        most = std::max({most, face->PimpleStepCount(), face->MaskCount(), lv->DressUpCount(),
                         lv->PlotEndCount(), lv->FinishCount()});
        closeUps = panel->Plays();
        // Samples are taken only between the first stroke and the end of the rinse, and only when
        // the current bar is of the kind with a fill image.
        if (face->huaSaValue > 0 && !face->HuaSaFinished())
            if (auto* bar = dynamic_cast<ProgressBar2*>(ProgressBar::Instance()))
                if (bar->display && bar->display->fill) rinseBar.push_back(bar->display->fill->fillAmount);
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            victory = victory || AlphaOf(h, button->Path()) > 0.95f;
    }
};

void ExpectAWholeChapter(const Watch& w) {
    EXPECT_EQ(w.steps, kSteps) << "every step, in order";
    EXPECT_EQ(w.most, 1) << "nothing finished twice";
    EXPECT_EQ(w.closeUps, 3) << "one close-up per pimple";
    ASSERT_FALSE(w.rinseBar.empty());
    EXPECT_GT(*std::max_element(w.rinseBar.begin(), w.rinseBar.end()), 0.85f);
    // A bar that jumped from empty to full would pass the check on the maximum, so at least one
    // sample must also lie between 0.3 and 0.7.
    EXPECT_TRUE(std::any_of(w.rinseBar.begin(), w.rinseBar.end(), [](float v) { return v > 0.3f && v < 0.7f; }))
        << "the bar fills stroke by stroke";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
}

TEST(Chapter1Scenario, EveryStepEndsOnTheVictoryPanelAndBackOnTheMap) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter1", failure, [&] { w.Frame(h); }, 240)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level1", "Loading", "Map"}));
    ExpectAWholeChapter(w);
}

TEST(Chapter1Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter1-clumsy", failure, [&] { w.Frame(h); }, 300)) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level1", "Loading", "Map",
                                                  "Loading", "Level1", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    // The step list was cleared when the chapter was entered the second time, so all nine steps
    // must come from that visit.
    ExpectAWholeChapter(w);
}

// The outfit chosen in the chapter is the one the chapter and the dress-up mirror wear next.
TEST(Chapter1Scenario, TheOutfitChosenIsWornOnTheNextStartAndInTheMirror) {
    stage::testing::Harness h;
    std::string failure;
    std::string mirrorAtTheEnd;
    ASSERT_TRUE(h.PlayScript("chapter1", failure, [&] {
        GameObject* lv = h.Find("Lv1");
        GameObject* mirror = h.Find("Canvas/DressUpRoom/DressUp/Mirror");
        // Frames without the chapter's objects are skipped, so the name recorded last survives the
        // return to the map. Before the chapter has finished the mirror isn't read at all.
        if (!lv || !mirror || lv->GetComponent<Lv1GameManager>()->FinishCount() == 0) return;
        DressUpDataItem* hair = mirror->GetComponent<DressUpSystemCreate2>()->WornItem("头发");
        mirrorAtTheEnd = hair ? hair->itemName : "none";
    }, 240)) << failure;
    EXPECT_EQ(mirrorAtTheEnd, "头发_2") << "the room's mirror wears the new outfit at once";
    const std::string saved = Engine::Current().Store().GetString("DressUpData");
    EXPECT_NE(saved.find("头发_2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("鞋_1"), std::string::npos) << saved;
    // Both a missing dress-up component and an empty slot give "none", so a failed comparison
    // shows a readable name. The object at the path itself must exist.
    auto worn = [&](const std::string& path, const char* kind) {
        auto* screen = h.Find(path)->GetComponent<DressUpSystemCreate2>();
        DressUpDataItem* item = screen ? screen->WornItem(kind) : nullptr;
        return item ? item->itemName : std::string("none");
    };
    // The same harness loads the scene anew, so the outfit has to come from what the finished
    // chapter saved.
    ASSERT_TRUE(h.LoadScene("Level1"));
    h.Seconds(1);
    EXPECT_EQ(worn("Canvas/DressUpRoom/DressUp", "头发"), "头发_2");
    EXPECT_EQ(worn("Canvas/DressUpRoom/DressUp", "鞋"), "鞋_1");
    ASSERT_TRUE(h.LoadScene("DressUp"));
    h.Seconds(1);
    EXPECT_EQ(worn("Canvas/DressUp/Mirror", "头发"), "头发_2");
    EXPECT_EQ(worn("Canvas/DressUp/Mirror", "衣服"), "衣服_2");
}

// A child who waits on a step is shown what to do: every tool wiggles where it rests, the
// guide hand taps the pimple in its close-up and the mask's tab.
TEST(Chapter1Scenario, AHesitatingChildIsShownEveryStep) {
    const std::string tray = "Canvas/ToolPanel/Tray/group_tray_moveright/Tools/";
    const std::vector<std::string> tools = {
        tray + "HairBand/Tool", tray + "Scissors/Tool", "Canvas/BrowPanel/group_panel_scale/Content/Home/Scissors",
        tray + "Swab/Tool", tray + "Cleanser/Tool", tray + "Shower/Tool", tray + "Mask/Tool",
        tray + "Lemon/Tool", tray + "Brush/Tool"};
    std::vector<float> wiggle(tools.size(), 0);
    int handOnPimple = 0, handOnTab = 0;
    bool hand = false;
    stage::testing::Harness h;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter1-hesitant", failure, [&] {
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level1") return;
        for (size_t i = 0; i < tools.size(); ++i)
            if (GameObject* t = h.Find(tools[i])) {
                float z = t->GetTransform()->LocalEulerAngles().z;
                // Angles are brought into the range -180 to 180 first: a tilt of 350 becomes -10
                // and counts as 10. Without this, the slightest lean to the other side would pass
                // as a huge wiggle.
                if (z > 180) z -= 360;
                wiggle[i] = std::max(wiggle[i], std::abs(z));
            }
        Guide* g = Guide::Instance();
        const bool on = g && g->hand && g->hand->GetGameObject()->ActiveInHierarchy() &&
                        CanvasGroup::EffectiveAlpha(g->hand->GetGameObject()) > 0.5f;
        // Only the moment the hand appears is counted, not each frame it stays. The place is told
        // by what is open: the pimple close-up first, otherwise the mask's tab.
        if (on && !hand) {
            if (AlphaOf(h, "Canvas/PimplePanel") > 0.95f) ++handOnPimple;
            else if (AlphaOf(h, std::string(kPeople) + "/PeelTab") > 0.95f) ++handOnTab;
        }
        hand = on;
    }, 300)) << failure;
    // Each tool keeps its own largest tilt, so one that never moved is named in the failure.
    for (size_t i = 0; i < tools.size(); ++i) EXPECT_GT(wiggle[i], 2.0f) << tools[i] << " never wiggled";
    EXPECT_GE(handOnPimple, 3) << "the hand in each pimple's close-up";
    EXPECT_GE(handOnTab, 1) << "the hand on the mask's tab";
}

}  // namespace
