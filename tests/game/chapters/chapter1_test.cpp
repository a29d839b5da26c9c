// The face-care chapter on its real scene: eyebrows -> pimples -> mask linked, pimples in
// any order (one close-up at a time), ten shower or brushing strokes and nothing after,
// the mask peeled once, the tray hidden while the face is held, and the small props.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/chapters/chapter1/brow_panel.h"
#include "game/chapters/chapter1/chapter_manager.h"
#include "game/chapters/chapter1/face_ctrl.h"
#include "game/chapters/chapter1/pimple_panel.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/view_display.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

constexpr const char* kPeople = "Canvas/Stage/People";
constexpr const char* kTools = "Canvas/ToolPanel/Tray/group_tray_moveright/Tools";

// Each test gets a new fixture and so its own harness, with the chapter played up to the visible
// tool tray. From there the tests mostly call the components directly and step the harness's time,
// instead of playing the earlier steps by input.
class Chapter1Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The chapter from its start through the opening dialogue, by input.
        // One file per test: the suite runs its tests side by side.
        const std::string script = ::testing::TempDir() + "chapter1_opening_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before PlayScript reads it.
        std::ofstream(script) << R"({"scene": "Level1", "timeout": 10, "steps": [
            {"waitVisible": "Dialogue/Panel/Txt0", "alpha": 0.95}, {"wait": 1.2}, {"tap": "Dialogue/Panel/nextBtn"},
            {"waitVisible": "Dialogue/Panel/Txt1", "alpha": 0.95}, {"wait": 1.2}, {"tap": "Dialogue/Panel/nextBtn"},
            {"waitVisible": "Dialogue/Panel/Txt2", "alpha": 0.95}, {"wait": 1.2}, {"tap": "Dialogue/Panel/nextBtn"},
            {"waitVisible": "Canvas/ToolPanel/Tray", "alpha": 0.95}]})";
        std::string failure;
        ASSERT_TRUE(h.PlayScript(script, failure)) << failure;
    }
    // Looked up on each call, not kept, so it still finds the right component after a test runs
    // SetUp again.
    Lv1PeopleCtrl* Face() { return h.Find(kPeople)->GetComponent<Lv1PeopleCtrl>(); }
    Lv1GameManager* Manager() { return h.Find("Lv1")->GetComponent<Lv1GameManager>(); }
    UIInteractiveManager* Seq(const std::string& path) {
        return h.Find(path)->GetComponent<UIInteractiveManager>();
    }
    float Alpha(const std::string& path) { return CanvasGroup::EffectiveAlpha(h.Find(path)); }
    // A pimple touched by the swab, as the drag reports it.
    void Touch(int n) {
        // Pimples are numbered from 1 to 3. One that has been popped is no longer found, so
        // touching it again fails here instead of dereferencing null.
        GameObject* p = h.Find(std::string(kPeople) + "/Pimples/DouDou" + std::to_string(n));
        ASSERT_NE(p, nullptr) << "pimple " << n << " is gone";
        p->GetComponent<TriggerActivation>()->Activation(p->GetTransform()->Position(), p);
    }
    // Pops the pimple in the open close-up by a tap and lets the towel finish.
    void PopOpenPimple() {
        // Needs a close-up that is already open or about to open. The wait at the end also leaves
        // time for the next waiting pimple to open, which the test of waiting turns relies on.
        h.Seconds(2.0f);
        ASSERT_TRUE(h.Tap("Canvas/PimplePanel/group_panel_scale/Content/Tap"));
        h.Seconds(3.2f);
    }
    stage::testing::Harness h;
};

TEST_F(Chapter1Test, PimplesInAnyOrderEndTheStepOnlyWhenAllThreeAreGone) {
    bool first = true;
    for (const std::vector<int>& order : {std::vector<int>{3, 1, 2}, {2, 3, 1}, {1, 2, 3}}) {
        if (!first) SetUp();  // the chapter afresh
        first = false;
        // Fetched inside the loop because SetUp plays the chapter again and the panel of the round
        // before must not be used.
        auto* panel = h.Find("Canvas/PimplePanel")->GetComponent<DouDouGameCtrl>();
        for (size_t i = 0; i < order.size(); ++i) {
            Touch(order[i]);
            h.Seconds(1);
            panel->Finish();  // the close-up's end, as the towel brings it
            h.Seconds(0.5f);
            // For the order 3, 1, 2 the count left goes 2, 1, 0, and the mask step plays only
            // after the third, when i + 1 is 3.
            EXPECT_EQ(Face()->PimplesLeft(), int(order.size() - i - 1));
            EXPECT_EQ(Seq("Canvas/Steps/MianMoUI")->isPlaying(), i + 1 == order.size())
                << "the mask waits for the last pimple";
        }
        // Three in each round, not a running total: the count starts again with the chapter.
        EXPECT_EQ(panel->Plays(), 3);
        EXPECT_EQ(Face()->PimpleStepCount(), 1);
        Face()->DouDouGameOverCheck();
        EXPECT_EQ(Face()->PimpleStepCount(), 1) << "a repeated check starts the mask once";
    }
}

TEST_F(Chapter1Test, APimpleTouchedWhileAnotherIsOpenWaitsItsTurnAndATouchTwiceOpensOnce) {
    auto* panel = h.Find("Canvas/PimplePanel")->GetComponent<DouDouGameCtrl>();
    Touch(1);
    // Pimple 2 is touched twice while pimple 1 is open. Neither touch may open it now, and
    // together they may open it only once later.
    Touch(2);  // the swab slides on under the open close-up
    Touch(2);
    h.Frames(2);
    EXPECT_EQ(panel->Plays(), 1);
    PopOpenPimple();
    EXPECT_EQ(Face()->PimplesLeft(), 2);
    EXPECT_EQ(panel->Plays(), 2) << "pimple 2 opened once the first closed";
    PopOpenPimple();
    EXPECT_EQ(Face()->PimplesLeft(), 1);
    // Still 2 after the second close-up has closed: the repeated touch left no further opening
    // behind.
    EXPECT_EQ(panel->Plays(), 2);
    // A check made too early must not end the step, so the count stays 0 with one pimple left.
    Face()->DouDouGameOverCheck();
    EXPECT_EQ(Face()->PimpleStepCount(), 0) << "one pimple is still there";
}

TEST_F(Chapter1Test, AFinishedEyebrowTrimStartsThePimplesOnce) {
    UIInteractiveManager* pimples = Seq(std::string(kTools) + "/Swab");
    EXPECT_FALSE(pimples->isPlaying());
    Face()->XiuMeiFinish();
    // The start is bracketed: not yet at 1.0 s, but playing at 1.7 s.
    h.Seconds(1.0f);
    EXPECT_FALSE(pimples->isPlaying()) << "1.5 s after the trim";
    h.Seconds(0.7f);
    ASSERT_TRUE(pimples->isPlaying());
    h.Seconds(0.5f);
    // The second report is followed by 2 s, longer than the 1.5 s delay, so a restart would have
    // happened by the time the index is compared.
    const int index = pimples->CurrentIndex();
    Face()->XiuMeiFinish();
    h.Seconds(2);
    EXPECT_EQ(pimples->CurrentIndex(), index) << "a second report restarts nothing";
}

TEST_F(Chapter1Test, TenShowerStrokesRinseTheFoamAndLaterOnesGiveNothing) {
    UIInteractiveManager* shower = Seq(std::string(kTools) + "/Shower");
    shower->Play();
    Face()->XiMianNaiFinish();
    h.Seconds(0.6f);
    EXPECT_GT(Alpha(std::string(kPeople) + "/Foam"), 0.95f);
    for (int i = 0; i < 9; ++i) Face()->HuaSaValueAdd();
    h.Seconds(0.3f);
    EXPECT_FALSE(Face()->HuaSaFinished());
    EXPECT_EQ(shower->CurrentIndex(), 0);
    ASSERT_NE(ProgressBar::Instance(), nullptr);
    EXPECT_TRUE(ProgressBar::Instance()->isShowing);
    // Each stroke takes a tenth of the foam: after nine, 1 - 9/10 leaves 0.1. The short wait
    // before it lets the fade settle.
    EXPECT_NEAR(Alpha(std::string(kPeople) + "/Foam"), 0.1f, 0.02f);
    Face()->HuaSaValueAdd();
    h.Seconds(0.3f);
    EXPECT_TRUE(Face()->HuaSaFinished()) << "the tenth stroke";
    EXPECT_LT(Alpha(std::string(kPeople) + "/Foam"), 0.01f);
    // The exact step is left open, as it only has to have moved past 0. What matters is that the
    // two strokes after the tenth leave it where it was.
    const int after = shower->CurrentIndex();
    EXPECT_GE(after, 1);
    Face()->HuaSaValueAdd();
    Face()->HuaSaValueAdd();
    h.Frames(2);
    EXPECT_EQ(shower->CurrentIndex(), after) << "the shower still under the finger";
}

TEST_F(Chapter1Test, TenBrushStrokesCleanTheTeethAndStartTheDressUpOnce) {
    for (int i = 0; i < 9; ++i) Face()->ShuaYaValueAdd();
    EXPECT_FALSE(Face()->shuaYaFinish);
    // Unlike the foam, the dirt does not fade stroke by stroke. It is still full after nine and
    // gone at the tenth, with no time passing between the call and the check.
    EXPECT_GT(Alpha(std::string(kPeople) + "/MouthDirty"), 0.95f);
    Face()->ShuaYaValueAdd();
    EXPECT_TRUE(Face()->shuaYaFinish);
    EXPECT_LT(Alpha(std::string(kPeople) + "/MouthDirty"), 0.01f);
    const float value = Face()->shuaYaValue;
    for (int i = 0; i < 5; ++i) Face()->ShuaYaValueAdd();
    // Exact comparison of floats is right here: strokes after the finish must not touch the value
    // at all, not even by a rounding step.
    EXPECT_EQ(Face()->shuaYaValue, value);
    h.Seconds(1);
    // The five extra strokes came before this second passed, so a dress-up started by each of them
    // would show in the count.
    EXPECT_EQ(Manager()->DressUpCount(), 1);
    EXPECT_GT(Alpha("Canvas/DressUpRoom"), 0.5f);
}

TEST_F(Chapter1Test, TheLemonShowsThePeelTabAndPeelingTwiceRemovesTheMaskOnce) {
    Face()->ShowMianMo();
    Face()->ShowNingMeng();
    h.Seconds(1);
    // Fails only if the tab is both visible and able to take a touch; either one alone is allowed
    // while the lemon is still busy. By 3.2 s in all the tab must be shown.
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(h.Find(std::string(kPeople) + "/PeelTab")) &&
                 Alpha(std::string(kPeople) + "/PeelTab") > 0.5f)
        << "the tab waits for the lemon";
    h.Seconds(2.2f);
    EXPECT_GT(Alpha(std::string(kPeople) + "/PeelTab"), 0.95f);
    Face()->MianMoHide();
    // Checked with no time passing, so the dark circles have to go at once. The mask parts and
    // lemons below are given 2 s.
    EXPECT_LT(Alpha(std::string(kPeople) + "/DarkCircles"), 0.01f);
    // Called again before the first peel has had any time to run, the moment at which a second
    // removal could slip in.
    Face()->MianMoHide();
    h.Seconds(2);
    EXPECT_EQ(Face()->MaskCount(), 1);
    for (const char* part : {"Mask/Mask1", "Mask/Mask2", "Mask/Mask3", "Lemons"})
        EXPECT_LT(Alpha(std::string(kPeople) + "/" + part), 0.01f) << part;
}

TEST_F(Chapter1Test, HoldingTheFaceKeepsTheTrayAwayAndLettingGoBringsItBack) {
    Manager()->Game1Start();
    h.Seconds(1.5f);
    auto* tray = h.Find("Canvas/ToolPanel/Tray")->GetComponent<ViewDisplay>();
    ASSERT_TRUE(tray->isShowing());
    Vec2 face;
    // The real pointer is used here, so the spot is converted to a screen point first, and the
    // press and release share that point.
    ASSERT_TRUE(h.ScreenPointOf(std::string(kPeople) + "/FaceSpot", face));
    h.PointerDown(face);
    h.Seconds(2);
    EXPECT_FALSE(tray->isShowing()) << "held for 2 s";
    h.PointerUp(face);
    // The tray comes back with a delay: still away 0.3 s after the release, back by 1.8 s.
    h.Seconds(0.3f);
    EXPECT_FALSE(tray->isShowing()) << "0.3 s after letting go";
    h.Seconds(1.5f);
    EXPECT_TRUE(tray->isShowing());
}

TEST_F(Chapter1Test, TheTrayStaysAwayOnceTheDressUpHasBegun) {
    Manager()->Game1Start();
    h.Seconds(1);
    Manager()->HuanZhuangGameStart();
    Manager()->HuanZhuangGameStart();
    Manager()->GameViewHide();
    // Longer than the 1.8 s within which the tray returns after a release in the test above, so a
    // late return would be caught.
    h.Seconds(2);
    EXPECT_EQ(Manager()->DressUpCount(), 1);
    EXPECT_FALSE(h.Find("Canvas/ToolPanel/Tray")->GetComponent<ViewDisplay>()->isShowing());
}

// ---- The small props ----

float TurnOf(stage::testing::Harness& h, const std::string& path) {
    // Euler angles may be reported as 0 to 360, so a turn of -3 can read as 357; taking off 360
    // gives -3 again and lets the tests compare signed angles.
    float z = h.Find(path)->GetTransform()->LocalEulerAngles().z;
    while (z > 180) z -= 360;
    return z;
}

TEST_F(Chapter1Test, TheScissorsSnipAndOpenAgain) {
    const std::string sc = "Canvas/BrowPanel/group_panel_scale/Content/Home/Scissors";
    auto* hand = h.Find(sc)->GetComponent<HandCtrl>();
    hand->AnimPlay();
    h.Seconds(0.5f);
    // The two blades turn by the same angle in opposite directions.
    EXPECT_NEAR(TurnOf(h, sc + "/N0"), 3, 0.1f);
    EXPECT_NEAR(TurnOf(h, sc + "/N1"), -3, 0.1f);
    hand->AnimPlay();  // a second snip at once starts over
    // No frame runs between the play and the stop, so the stop has to win over a snip that has
    // only just begun and bring both blades back to 0.
    hand->AnimStop();
    h.Seconds(0.5f);
    EXPECT_NEAR(TurnOf(h, sc + "/N0"), 0, 0.1f);
    EXPECT_NEAR(TurnOf(h, sc + "/N1"), 0, 0.1f);
}

TEST_F(Chapter1Test, ASnippedHairFallsAwayOnce) {
    const std::string hair = "Canvas/BrowPanel/group_panel_scale/Content/Hair1";
    // The count runs on across plays, so the sound is measured as a difference from here.
    const int before = stage::testing::PlayedCount("剪指甲");
    auto* item = h.Find(hair)->GetComponent<MeiMaoItem>();
    item->AnimPlay();
    item->AnimPlay();
    h.Frames(2);
    EXPECT_EQ(stage::testing::PlayedCount("剪指甲") - before, 1);
    h.Seconds(2.2f);
    // The object itself is gone, not just hidden, so item must not be used after this wait.
    EXPECT_EQ(h.Find(hair), nullptr);
}

TEST_F(Chapter1Test, TheTowelRubsBetweenItsEndsAndResets) {
    const std::string towel = "Canvas/PimplePanel/group_panel_scale/Content/Towel";
    auto* anim = h.Find(towel)->GetComponent<MaoJinAnim>();
    const int before = stage::testing::PlayedCount("shua");
    anim->PlayAnim();
    h.Seconds(1);
    // After one second the picture stands at the far end of the rub, and the sound has played
    // twice.
    EXPECT_NEAR(h.Find(towel + "/Pic")->GetTransform()->LocalPosition().x, anim->endPos.x, 0.5f);
    EXPECT_EQ(stage::testing::PlayedCount("shua") - before, 2);
    anim->Reset();
    // Reset works at once, with no time passing, and puts the picture back to x = 0.
    EXPECT_NEAR(h.Find(towel + "/Pic")->GetTransform()->LocalPosition().x, 0, 0.01f);
}

}  // namespace
}  // namespace wl::testing
