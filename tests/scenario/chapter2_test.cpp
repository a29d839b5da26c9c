// Chapter 2 played by input only: every treatment in an order of its own, the shoes, the
// closing story and the victory panel; and the same chapter played clumsily.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/chapter2/chapter_manager.h"
#include "game/interaction/item_watchers.h"
#include "game/shell/victory_view.h"
#include "stage/core/scene.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

// What a run of the chapter scene showed, frame by frame.
struct Watch {
    // A name is added only when it differs from the last, so staying in a scene gives one entry
    // and coming back to it gives another.
    std::vector<std::string> scenes;
    std::vector<std::string> treatments;  // in the order they were done
    int step1 = 0, step2 = 0;             // most in one visit
    bool step1BeforeFourth = false;
    bool victory = false;
    // The values start opposite to what the story should leave behind, dirt at 1 and stitches at 0
    // for instance, so one that is never updated fails its check.
    float eyeDirt = 1, stitches = 0, starShoe = 0, lastPicture = 0, gem = 1;
    float catX = 0;

    void Frame(stage::testing::Harness& h) {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name != "Level2") return;
        GameObject* lv2 = h.Find("Lv2");
        auto* m = lv2 ? lv2->GetComponent<Lv2GameManager>() : nullptr;
        if (!m) return;
        const std::pair<bool, const char*> flags[] = {{m->isJianDaoFinish, "scissors"},
                                                      {m->isChunagKeTieFinish, "plasters"},
                                                      {m->isZhenXianFinish, "needle"},
                                                      {m->isYanYaoShuiFinish, "drops"}};
        // A treatment is noted in the first frame its flag is seen set, which turns four flags
        // into an order. Two set in the same frame would be noted in the order of this list.
        for (const auto& [done, what] : flags)
            if (done && std::find(treatments.begin(), treatments.end(), what) == treatments.end())
                treatments.push_back(what);
        // Catches the next step being announced while a treatment is still open, even if the count
        // is right by the end.
        if (m->Step1Count() > 0 && !m->AllTreated()) step1BeforeFourth = true;
        step1 = std::max(step1, m->Step1Count());
        step2 = std::max(step2, m->Step2Count());
        // These are overwritten on each frame of the chapter scene and keep their last value once
        // it is left, so they tell how the chapter ended. The picture below keeps its highest
        // value instead.
        eyeDirt = h.GroupAlpha("Canvas/Stage/Cat/EyeDirty");
        stitches = h.GroupAlpha("Canvas/Stage/Cat/Xian");
        starShoe = h.GroupAlpha("Canvas/Stage/Cat/ShoesFront/ShoeStar");
        lastPicture = std::max(lastPicture, h.GroupAlpha("Canvas/Pictures/Md2"));  // they leave before the exit
        gem = h.GroupAlpha("Canvas/Stage/Cat/Gem");
        catX = h.Find("Canvas/Stage/Cat")->GetTransform()->Position().x;
        // Once seen, the victory stays noted, because the button is gone when the script returns
        // to the map.
        if (GameObject* button = h.Find("Victory/group_button_spring/MapButton"))
            victory = victory || h.GroupAlpha(button->Path()) > 0.95f;
    }
};

TEST(Chapter2Scenario, EveryTreatmentTheShoesAndTheStoryEndOnTheVictoryPanel) {
    stage::testing::Harness h;
    Watch w;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] { w.Frame(h); })) << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level2", "Loading", "Map"}));
    // The script treats in this order on purpose, so the chapter has to accept the treatments in
    // an order other than the kit's.
    EXPECT_EQ(w.treatments, (std::vector<std::string>{"drops", "needle", "plasters", "scissors"}))
        << "not the kit's order";
    EXPECT_FALSE(w.step1BeforeFourth);
    EXPECT_EQ(w.step1, 1);
    EXPECT_EQ(w.step2, 1);
    EXPECT_LT(w.eyeDirt, 0.01f) << "the eye is clean";
    EXPECT_GT(w.stitches, 0.99f) << "the cut is sewn";
    EXPECT_GT(w.starShoe, 0.99f) << "the last shoe dropped is worn";
    EXPECT_GT(w.lastPicture, 0.99f) << "the pictures came";
    EXPECT_LT(w.gem, 0.01f) << "the gem flew off";
    EXPECT_GT(w.catX, 9.6f) << "the kitten walked off to the right";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
    EXPECT_EQ(stage::testing::PlayedCount("换装"), 1);
    EXPECT_EQ(stage::testing::PlayedCount("剪子"), 3);
}

TEST(Chapter2Scenario, AClumsyChildStillReachesTheVictoryPanelWithNothingDoubled) {
    stage::testing::Harness h;
    Watch w;
    std::vector<float> feeding;  // completions of the feeding game
    std::string failure;
    ASSERT_TRUE(h.PlayScript(
        "chapter2-clumsy", failure,
        [&] {
            w.Frame(h);
            // Only changes of the completion are recorded, so the list shows the steps it went
            // through, however many frames each lasted.
            if (GameObject* f = h.Find("Canvas/Feeding"))
                if (auto* watcher = f->GetComponent<ItemDrag2Trigger>())
                    if (feeding.empty() || feeding.back() != watcher->completion)
                        feeding.push_back(watcher->completion);
        },
        240))
        << failure;

    EXPECT_EQ(w.scenes, (std::vector<std::string>{"Map", "Loading", "Level2", "Loading", "Map",
                                                  "Loading", "Level2", "Loading", "Map"}))
        << "back to the map in the middle, and in again";
    EXPECT_EQ(w.step1, 1);
    // The highest count in one visit is compared, so the visit broken off halfway does not add to
    // it.
    EXPECT_EQ(w.step2, 1) << "three presses on the finish button";
    EXPECT_TRUE(w.victory);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 1);
    // The floats are compared exactly: each step has to be the very value of a third, two thirds
    // and one, with no extra step in between.
    EXPECT_EQ(feeding, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}))
        << "a bowl fed twice counts once";
}

}  // namespace
