// UIBtnAllPlay starts every active sequence below its parent once, 0.1 s after its start.
#include <gtest/gtest.h>

#include "game/interaction/ui_btn_all_play.h"
#include "game/interaction/ui_interactive_manager.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Each sequence waits on its first step; an inactive one and one outside the parent stay idle.
constexpr const char* kScene = R"(
    {"name": "Games", "rect": {}, "children": [
      {"name": "A", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
       "children": [{"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": 9}]}]},
      {"name": "Deep", "rect": {}, "children": [
        {"name": "B", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
         "children": [{"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": 9}]}]}]},
      {"name": "Off", "active": false, "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
       "children": [{"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": 9}]}]}]},
    {"name": "Other", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
     "children": [{"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": 9}]}]},
    {"name": "Starter", "components": [{"type": "UIBtnAllPlay", "targetParent": "Canvas/Games"}]})";

// The sequences have AutoPlayFirst off, so nothing but the starter can set them going. Their delay
// of 9 s is far longer than the test, so a sequence once started is still playing when it is
// checked.
TEST_F(ViewTest, UIBtnAllPlayStartsTheActiveSequencesBelowItsParentAfterATenthOfASecond) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(kScene)));
    // Load problems are counted apart from the load's own result. Checking them keeps the idle
    // expectations below from passing just because part of the scene was missing.
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto seq = [&](const char* path) { return h.Find(path)->GetComponent<UIInteractiveManager>(); };
    // Two frames let the starter begin its wait but stay short of 0.1 s.
    h.Frames(2);
    EXPECT_FALSE(seq("Canvas/Games/A")->isPlaying()) << "not before 0.1 s";
    h.Seconds(0.2f);
    EXPECT_TRUE(seq("Canvas/Games/A")->isPlaying());
    EXPECT_TRUE(seq("Canvas/Games/Deep/B")->isPlaying());
    // Off lies below the parent but is inactive, and Other is active but lies outside it, so each
    // rules out one wrong way of searching.
    EXPECT_FALSE(seq("Canvas/Games/Off")->isPlaying());
    EXPECT_FALSE(seq("Canvas/Other")->isPlaying());
    // Played counts the sequences started: A and the nested B.
    EXPECT_EQ(h.Find("Canvas/Starter")->GetComponent<UIBtnAllPlay>()->Played(), 2);
}

TEST_F(ViewTest, UIBtnAllPlayWithoutAParentPlaysNothing) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Starter", "components": [{"type": "UIBtnAllPlay"}]})")));
    // Three times the start delay, so the starter has had its turn and found nothing to play.
    h.Seconds(0.3f);
    EXPECT_EQ(h.Find("Canvas/Starter")->GetComponent<UIBtnAllPlay>()->Played(), 0);
}

}  // namespace
}  // namespace wl::testing
