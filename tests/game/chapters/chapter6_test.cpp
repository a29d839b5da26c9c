// The room-and-café chapter on its real scene: the crank turned by a finger through its four
// zones (in order, backwards, skipping, past full, with a second finger down), the stirrer's
// queue of circles, the button bar that comes back by itself, the curtain's finish button and
// the needle sewing once, and the fruit plate's limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/chapters/chapter6/cafe_game.h"
#include "game/chapters/chapter6/chapter_manager.h"
#include "game/chapters/chapter6/curtain.h"
#include "game/chapters/chapter6/fruit_plate.h"
#include "game/chapters/chapter6/stirrer.h"
#include "game/chapters/chapter6/tidy_up.h"
#include "game/presentation/view_item_display.h"
#include "game/puzzle/operating_arm_ctrl.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/core/game_object.h"
#include "stage/core/scene.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using stage::testing::PlayedCount;

namespace wl::testing {
namespace {

const std::string kContent = "Canvas/CafePanel/group_panel_scale/Content";
const std::string kZones = kContent + "/Grinder/Axle/Zones/Zone";
const std::string kPad = kContent + "/Cup/Stirrer/Pad";
const std::string kPuzzle = "Canvas/FruitPanel/Puzzle";

// The real scene, through its opening dialogue: the tray in, the scraper waiting.
class Chapter6Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadScene("Level6"));
        h.Seconds(2.0f);
        ASSERT_NE(Cafe(), nullptr);
        for (int line = 0; line < 3; ++line) {  // through the opening dialogue
            const std::string txt = "Dialogue/Panel/Txt" + std::to_string(line);
            for (int i = 0; i < 600 && h.ShownAlpha(txt) < 0.95f; ++i) h.Frames(1);
            h.Seconds(1.2f);
            ASSERT_TRUE(h.Tap("Dialogue/Panel/nextBtn")) << txt;
        }
        for (int i = 0; i < 600 && h.ShownAlpha("Canvas/ToolPanel/Tools/Scraper") < 0.95f; ++i) h.Frames(1);
        ASSERT_GT(h.ShownAlpha("Canvas/ToolPanel/Tools/Scraper"), 0.95f) << "the tray is in";
    }
    CafeGameCtrl* Cafe() { return h.Find("Canvas/CafePanel")->GetComponent<CafeGameCtrl>(); }
    JiaoBanQiCtrl* Stirrer() { return h.Find(kContent + "/Cup/Stirrer")->GetComponent<JiaoBanQiCtrl>(); }
    Lv6GameManager* Manager() { return h.Find("Lv6")->GetComponent<Lv6GameManager>(); }
    Vec2 At(const std::string& path) {
        Vec2 p;
        EXPECT_TRUE(h.ScreenPointOf(path, p)) << path;
        return p;
    }
    void Drag(const std::string& from, const std::string& to) {
        const Vec2 a = At(from), b = At(to);
        h.PointerDown(a);
        h.Frames(2);
        for (int i = 1; i <= 12; ++i) {
            h.PointerMove(a + (b - a) * (float(i) / 12));
            h.Frames(1);
        }
        h.PointerUp(b);
        h.Frames(2);
    }
    // The café open and the beans poured into the grinder by a drag: the crank can turn.
    void OpenTheGrinder() {
        Cafe()->Play();
        h.Seconds(2.4f);
        Drag(kContent + "/BeanBag/Slot/Item", kContent + "/BeanBag/StandBy");
        h.Seconds(3.0f);
        ASSERT_TRUE(Cafe()->isJiaoBanStart) << "the poured beans let the crank turn";
    }
    // A finger down in zone `first` and moved through `zones`, one frame each.
    void Turn(int first, const std::vector<int>& zones, int finger = 0) {
        h.PointerDown(At(kZones + std::to_string(first)), finger);
        h.Frames(1);
        for (int z : zones) {
            h.PointerMove(At(kZones + std::to_string(z)), finger);
            h.Frames(1);
        }
        h.PointerUp(At(kZones + std::to_string(zones.empty() ? first : zones.back())), finger);
        h.Frames(1);
    }
    stage::testing::Harness h;
};

TEST_F(Chapter6Test, TheCrankTurnsOnlyForZonesEnteredInCircularOrder) {
    struct Case {
        const char* what;
        std::vector<int> zones;
        int accepted, crank;
    } cases[] = {
        {"one turn forwards", {1, 2, 3, 0}, 4, 0},
        {"backwards", {3, 2}, 0, 0},
        {"a zone skipped", {2, 3}, 0, 0},
        {"forwards after a wrong zone", {3, 1, 2}, 2, 2},
        {"back and forth", {1, 0, 1, 2, 1}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
        const int sounds = PlayedCount(CafeGameCtrl::kGrinderSound);
        Turn(0, c.zones);
        EXPECT_EQ(Cafe()->AcceptedZones(), c.accepted);
        EXPECT_EQ(Cafe()->jiaoBanQiIndex, c.crank);
        EXPECT_NEAR(Cafe()->jiaoBanValue, 0.05f * float(c.accepted), 1e-4f);
        EXPECT_GE(PlayedCount(CafeGameCtrl::kGrinderSound), sounds + int(c.zones.size()))
            << "every zone entered makes the grinder's sound, also a refused one";
    }
}

TEST_F(Chapter6Test, TwentyZonesFillTheGrinderOnceAndFurtherTurnsGiveNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
    std::vector<int> sevenTurns;
    for (int k = 0; k < 7; ++k) sevenTurns.insert(sevenTurns.end(), {1, 2, 3, 0});
    Turn(0, sevenTurns);
    EXPECT_EQ(Cafe()->AcceptedZones(), CafeGameCtrl::kGrindSteps);
    EXPECT_TRUE(Cafe()->isJiaoBanFinish);
    EXPECT_FLOAT_EQ(Cafe()->jiaoBanValue, 1.0f);
    h.Seconds(0.3f);
    EXPECT_NEAR(h.ShownAlpha(kContent + "/Grinder/Powder"), 1.0f, 0.01f) << "all powder";
    EXPECT_NEAR(h.ShownAlpha(kContent + "/Grinder/Beans"), 0.0f, 0.01f) << "no beans left";
    h.Seconds(2.0f);
    EXPECT_GT(h.ShownAlpha(kContent + "/Cup"), 0.95f) << "the cup follows";
    EXPECT_LT(h.ShownAlpha(kContent + "/Grinder"), 0.05f);
    Turn(0, {1, 2, 3, 0});
    EXPECT_EQ(Cafe()->AcceptedZones(), CafeGameCtrl::kGrindSteps);
}

TEST_F(Chapter6Test, TapsOnTheCrankBeforeTheBeansArePouredTurnNothing) {
    Cafe()->Play();
    h.Seconds(2.0f);  // the beans are flying in
    Turn(0, {1, 2, 3, 0});
    ASSERT_TRUE(h.Tap(kContent + "/BeanBag/Slot/Item"));
    h.Seconds(1.0f);
    EXPECT_EQ(Cafe()->AcceptedZones(), 0);
    EXPECT_FALSE(Cafe()->isJiaoBanStart) << "a tap is not a pour";
}

// The hint shows while no finger is down; a second finger resting elsewhere neither turns
// the crank nor stops the first finger turning it.
TEST_F(Chapter6Test, ASecondFingerDownDoesNotTurnTheCrankNorStopTheFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
    h.Seconds(1.0f);
    EXPECT_GT(h.ShownAlpha(kContent + "/Grinder/Axle/Hint"), 0.95f) << "no finger down: the hint";
    h.PointerDown(At(kContent + "/Counter"), 2);
    h.Seconds(0.6f);
    EXPECT_LT(h.ShownAlpha(kContent + "/Grinder/Axle/Hint"), 0.05f) << "a finger down: no hint";
    Turn(0, {1, 2, 3, 0, 1}, 1);
    EXPECT_EQ(Cafe()->AcceptedZones(), 5);
    h.PointerUp(At(kContent + "/Counter"), 2);
    h.Frames(1);
}

// Back to the map halfway through the grinding, and in again: the chapter starts over, the
// room shabby, the grinder empty, the café closed, the grinder silent.
TEST_F(Chapter6Test, LeavingHalfwayThroughTheGrindingAndComingBackStartsClean) {
    ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
    Turn(0, {1, 2, 3, 0, 1, 2});
    ASSERT_EQ(Cafe()->AcceptedZones(), 6);
    h.Back();
    for (int i = 0; i < 900 && h.GetEngine().Scenes().ActiveScene()->Name() != "Map"; ++i) h.Frames(1);
    ASSERT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Map");
    SetUp();
    EXPECT_EQ(Cafe()->AcceptedZones(), 0);
    EXPECT_FALSE(Cafe()->isJiaoBanStart);
    EXPECT_LT(h.ShownAlpha("Canvas/CafePanel/group_panel_scale"), 0.05f) << "the café closed";
    EXPECT_GT(h.ShownAlpha("Canvas/Room/Mess/Pen"), 0.99f) << "the room shabby again";
    EXPECT_TRUE(Manager()->StagesDone().empty());
    ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
    Turn(0, {1, 2, 3, 0});
    EXPECT_EQ(Cafe()->AcceptedZones(), 4) << "and the crank turns from the start";
}

// The water poured, the spoon in: touches on the cup ask for circles.
class StirrerTest : public Chapter6Test {
protected:
    void OpenTheCup() {
        ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
        std::vector<int> fiveTurns;
        for (int k = 0; k < 5; ++k) fiveTurns.insert(fiveTurns.end(), {1, 2, 3, 0});
        Turn(0, fiveTurns);
        h.Seconds(3.2f);  // the grinder gives way to the cup, the kettle flies in
        Drag(kContent + "/Kettle/Slot/Item", kContent + "/Kettle/StandBy");
        h.Seconds(6.0f);  // poured, flown out, the cup in the middle, the spoon in
        ASSERT_GT(h.ShownAlpha(kContent + "/Cup/Stirrer"), 0.95f);
    }
    // Rubs the cup for `seconds`, a move every two frames.
    void Rub(float seconds) {
        const Vec2 c = At(kPad);
        h.PointerDown(c);
        for (int f = 0; f < int(seconds * 30); ++f) {
            h.PointerMove(c + Vec2{float((f % 2) ? 40 : -40), float((f % 3) * 10)});
            h.Frames(2);
        }
        h.PointerUp(c);
        h.Frames(1);
    }
};

TEST_F(StirrerTest, ManyTouchesDuringACircleGiveOneMoreCircleAtMost) {
    ASSERT_NO_FATAL_FAILURE(OpenTheCup());
    Rub(0.5f);  // five touches and more, within the first circle
    h.Seconds(3.0f);
    EXPECT_EQ(Stirrer()->CirclesDone(), 2) << "the circle running and one more";
    EXPECT_FALSE(Stirrer()->isMoving);
    EXPECT_NEAR(Stirrer()->jiaoBanValue, 0.2f, 1e-4f);
}

TEST_F(StirrerTest, TenCirclesMakeTheCoffeeOnceAndTheCafeEndsOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenTheCup());
    Rub(12.0f);
    h.Seconds(2.0f);
    EXPECT_EQ(Stirrer()->CirclesDone(), JiaoBanQiCtrl::kCircles);
    EXPECT_TRUE(Stirrer()->isFinish);
    EXPECT_TRUE(Cafe()->CoffeeMade());
    Rub(2.0f);
    h.Seconds(2.0f);
    EXPECT_EQ(Stirrer()->CirclesDone(), JiaoBanQiCtrl::kCircles) << "rubbing after the end stirs nothing";
    EXPECT_EQ(Manager()->StagesDone(), (std::vector<std::string>{"cafe"}));
    EXPECT_GT(h.ShownAlpha("Canvas/Room/Coffee"), 0.99f) << "the coffee stands in the room";
}

// A press on the crank hides the bar (the back button); it stays away while a finger is down
// and is back 2 s after the last finger is lifted.
TEST_F(Chapter6Test, TheButtonBarComesBackTwoSecondsAfterTheFingerIsLifted) {
    ASSERT_NO_FATAL_FAILURE(OpenTheGrinder());
    const std::string bar = "Canvas/BtnPack";
    ASSERT_GT(h.ShownAlpha(bar), 0.95f);
    h.PointerDown(At(kZones + "0"));
    h.Seconds(3.0f);
    EXPECT_LT(h.ShownAlpha(bar), 0.05f) << "away while the finger is down";
    h.PointerUp(At(kZones + "0"));
    h.Seconds(1.8f);
    EXPECT_LT(h.ShownAlpha(bar), 0.05f);
    h.Seconds(1.0f);
    EXPECT_GT(h.ShownAlpha(bar), 0.95f) << "back by itself";
    Manager()->BtnPackHide();  // a step hides it with no finger down at all
    h.Seconds(3.0f);
    EXPECT_GT(h.ShownAlpha(bar), 0.95f) << "back by itself again";
}

TEST_F(Chapter6Test, TheCurtainsFinishButtonActsOnceAndOnlyOnceShown) {
    auto* curtain = h.Find("Canvas/Room/Curtain")->GetComponent<Lv6ChuangLianCtrl>();
    auto* tidy = h.Find("Canvas/Room/Tidy")->GetComponent<Lv6ZhengLiGameCtrl>();
    curtain->FinishBtnClick();  // not shown yet: nothing
    h.Seconds(1.5f);
    EXPECT_TRUE(Manager()->StagesDone().empty());
    curtain->ShowFinishBtn();
    h.Seconds(1.0f);
    ASSERT_TRUE(h.Tap("Canvas/Room/Curtain/FinishBtn"));
    ASSERT_TRUE(h.Tap("Canvas/Room/Curtain/FinishBtn"));
    h.Seconds(1.5f);
    EXPECT_EQ(Manager()->StagesDone(), (std::vector<std::string>{"curtain"}));
    EXPECT_GT(h.ShownAlpha("Canvas/Room/Sign"), 0.95f) << "the tidy-up has begun: the magic sign";
    tidy->ZhengLiStart();
    tidy->ZhengLiStart();
    h.Seconds(8.0f);
    EXPECT_EQ(Manager()->StagesDone(), (std::vector<std::string>{"curtain", "tidy"})) << "cast once";
    EXPECT_EQ(PlayedCount("施法"), 2) << "the pen's spell and the books' spell, once each";
}

TEST_F(Chapter6Test, TheNeedleSewsOnceHoweverOftenItIsDropped) {
    auto* needle = h.Find("Canvas/Room/Curtain/SewNeedle")->GetComponent<ZhenXianDragCtrl>();
    needle->AnimPlay();
    h.Seconds(0.3f);
    needle->AnimPlay();
    h.Seconds(2.5f);
    EXPECT_TRUE(needle->Sewn());
    EXPECT_EQ(PlayedCount("针缝"), ZhenXianDragCtrl::kStitches);
    EXPECT_GT(h.ShownAlpha("Canvas/Room/Curtain/Mended"), 0.99f);
    EXPECT_LT(h.ShownAlpha("Canvas/Room/Curtain/Torn"), 0.01f);
}

// A fruit pulled out and let go over the room (where drop targets lie beneath the panel)
// touches nothing of the plate and vanishes; one sized with + and - stops at its limits.
TEST_F(Chapter6Test, TheFruitPlateKeepsToItsLimitsAndFruitOnNothingVanishes) {
    h.Find("Canvas/FruitPanel")->GetComponent<Lv6ShuiGuoGameCtrl>()->Play();
    h.Seconds(1.5f);
    const std::string pal = kPuzzle + "/Palette/Viewport/Content/";
    Drag(pal + "Pear", kPuzzle + "/Dish/Plate");
    h.Seconds(0.5f);
    auto* arm = h.Find(kPuzzle + "/Arm")->GetComponent<OperatingArmCtrl>();
    ASSERT_TRUE(arm->isActive && arm->dragItem);
    for (int k = 0; k < 14; ++k) {
        ASSERT_TRUE(h.Tap(kPuzzle + "/Arm/Tools/Plus"));
        h.Seconds(0.25f);
    }
    EXPECT_FLOAT_EQ(arm->dragItem->GetTransform()->LocalScale().x, arm->dragItem->scaleMax);
    for (int k = 0; k < 14; ++k) {
        ASSERT_TRUE(h.Tap(kPuzzle + "/Arm/Tools/Minus"));
        h.Seconds(0.25f);
    }
    EXPECT_FLOAT_EQ(arm->dragItem->GetTransform()->LocalScale().x, arm->dragItem->scaleMin);
    ASSERT_TRUE(h.Tap(kPuzzle + "/Arm/Bg"));
    h.Seconds(1.0f);
    ASSERT_EQ(PuzzleCtrl::Instance()->Pieces().size(), 1u) << "the pear on the plate stays";

    Drag(pal + "Banana", "Canvas/Room/Grime");  // over the window's drop target, under the panel
    h.Seconds(1.5f);
    EXPECT_FALSE(arm->isActive);
    EXPECT_EQ(PuzzleCtrl::Instance()->Pieces().size(), 1u) << "the banana touched nothing and vanished";
}

}  // namespace
}  // namespace wl::testing
