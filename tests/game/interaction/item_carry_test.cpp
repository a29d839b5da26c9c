// The hand steps: picking goods up and dropping them into the bag, lifting the finger while
// carrying, and dabbing targets.
#include "game/interaction/item_carry.h"

#include <gtest/gtest.h>

#include "game/interaction/guide.h"
#include "game/interaction/item_enters_inventory.h"
#include "game/interaction/item_watchers.h"
#include "stage/physics2d/collider2d.h"
#include "tests/game/interaction/pointer_fixture.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Plays the hand steps ItemCarry and ItemTrigger in small scenes and checks what a finger makes
// them do; the watcher ItemDrag2Trigger is tested by direct calls. The fixture builds a scene
// around a step given as JSON, and the inherited pointer calls move the finger frame by frame.
// Results are read from the step number, the parents and colliders of the goods, the manager's
// index and the ping and pong counts on Canvas/Ctrl. Step 1 searches for a target, 2 carries or
// animates, and 3 follows a delivery.
class ItemCarryTest : public PointerFixture {
protected:
    // Two goods on the left, a bag on the right, a hand; the sequence "Game" runs `step`
    // on the hand, then a probe.
    void LoadHandGame(const std::string& step, const std::string& roots = "") {
        // `step` becomes the component list of Game's first child and the probe is the second
        // child, so a CurrentIndex of 1 in the tests means the hand step has handed on. The bag's
        // finishEvent pings Canvas/Ctrl, which is how the carry tests see goods arrive; the dab
        // tests point finishCheckMsg at the same counter.
        Load(R"({"name": "Goods", "rect": {"size": [10, 10]}, "children": [
                  {"name": "A", "rect": {"pos": [-600, 250], "size": [120, 120]}, "components": [{"type": "Image"}]},
                  {"name": "B", "rect": {"pos": [-600, -250], "size": [120, 120]}, "components": [{"type": "Image"}]}]},
                {"name": "Bag", "rect": {"pos": [500, 0], "size": [240, 240]},
                 "components": [{"type": "Image"}, {"type": "ViewItemDisplay", "HideAtStart": false},
                                {"type": "ItemEntersInventory", "Entranc": "Canvas/Bag/Mouth", "Inner": "Canvas/Bag/In",
                                 "finishEvent": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}],
                 "children": [{"name": "Mouth", "rect": {"pos": [0, 120], "size": [10, 10]}},
                              {"name": "In", "rect": {"size": [10, 10]}}]},
                {"name": "Hand", "rect": {"size": [80, 80]}, "components": [{"type": "Image"}]},
                {"name": "Game", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager"}],
                 "children": [{"name": "Step", "components": [)" +
             step + R"(]}, {"name": "Next", "components": [{"type": "ProbeStep"}]}]})",
             roots);
    }
    void LoadCarry() {
        LoadHandGame(
            R"({"type": "ItemCarry", "InteractiveItem": "Canvas/Hand", "InventoryGO": "Canvas/Bag",
            "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A", "Canvas/Goods/B"], "checkPoint": "Canvas/Hand"},
            "myTriggerCheck2": {"targetTriggers": ["Canvas/Bag"], "checkPoint": "Canvas/Hand"}})");
    }
    ItemCarry* Carry() { return h.Find("Canvas/Game/Step")->GetComponent<ItemCarry>(); }
};

TEST_F(ItemCarryTest, LiftingTheFingerWhileCarryingPutsTheGoodsBackAndAdvances) {
    LoadCarry();
    const Vec3 home = Pos("Canvas/Goods/A");
    // A reference is held because the path changes to Canvas/Hand/A once A is picked up, and the
    // old path no longer finds it.
    Ref<GameObject> a(h.Find("Canvas/Goods/A"));
    Press(home);  // the sequence starts with the finger already on the goods
    ItemCarry* carry = Carry();
    ASSERT_EQ(carry->CurrentStep(), 2) << "picked up on the first frame";
    EXPECT_EQ(a->Parent(), h.Find("Canvas/Hand"));
    h.Seconds(0.2f);  // past the short pause of the pick-up
    Glide({0, 1, 0}, 5);
    EXPECT_NEAR(Pos("Canvas/Hand/A").x, 0, 0.01f) << "the goods ride on the hand";
    Release();
    EXPECT_FALSE(carry->Enabled());
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1) << "lifting the finger ends the step";
    EXPECT_EQ(a->Parent(), h.Find("Canvas/Goods")) << "back under its old parent";
    h.Seconds(0.6f);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Goods/A"), home), 0, 0.01f) << "glided home";
    EXPECT_EQ(Played("doudou"), 2) << "once picked up, once put back";
    EXPECT_EQ(Ctrl()->pings, 0) << "nothing entered the bag";
}

TEST_F(ItemCarryTest, DeliveredGoodsEnterTheBagAndCanNeverBePickedUpAgain) {
    LoadCarry();
    // After the bag has swallowed A this reference tests false. A failed lookup by path could also
    // mean that A merely hangs under another parent.
    Ref<GameObject> a(h.Find("Canvas/Goods/A"));
    Press(Pos("Canvas/Goods/A"));
    h.Seconds(0.2f);
    Glide(Pos("Canvas/Bag"), 8);
    ItemCarry* carry = Carry();
    EXPECT_EQ(carry->CurrentStep(), 3) << "delivered";
    // The slot is emptied in place, not erased, so B keeps index 1 and the search has to pass over
    // an empty entry from here on.
    EXPECT_FALSE(carry->myTriggerCheck.targetTriggers[0]) << "its slot is empty";
    EXPECT_EQ(carry->myTriggerCheck.targetTriggers.size(), 2u) << "the list keeps its length";
    h.Seconds(0.6f);
    EXPECT_EQ(carry->CurrentStep(), 1) << "looking for the next goods";
    EXPECT_FALSE(a) << "swallowed";
    EXPECT_EQ(Ctrl()->pings, 1);
    // Back over where A was, then to B: only B is taken.
    Glide({-6, 2.5f, 0}, 8);
    EXPECT_EQ(carry->CurrentStep(), 1);
    Glide(Pos("Canvas/Goods/B"), 8);
    EXPECT_EQ(carry->CurrentStep(), 2);
    EXPECT_EQ(h.Find("Canvas/Goods/B"), nullptr) << "B is on the hand";
    EXPECT_NE(h.Find("Canvas/Hand/B"), nullptr);
}

TEST_F(ItemCarryTest, DabbingATargetPlaysTheHandRetiresTheTargetAndReports) {
    LoadHandGame(R"({"type": "ItemTrigger", "InteractiveItem": "Canvas/Hand", "animTime": 0.2,
        "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A", "Canvas/Goods/B"], "checkPoint": "Canvas/Hand"},
        "finishCheckMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}})");
    Press(Pos("Canvas/Goods/A"));
    auto* dab = h.Find("Canvas/Game/Step")->GetComponent<ItemTrigger>();
    EXPECT_EQ(dab->CurrentStep(), 2) << "animating";
    // The scene gives A only an Image, so this collider was added by the step. It marks a target
    // still to be dabbed, and its removal is what retires the target.
    EXPECT_NE(h.Find("Canvas/Goods/A")->GetComponent<BoxCollider2D>(), nullptr);
    h.Seconds(0.25f);
    EXPECT_EQ(Ctrl()->pings, 1);
    EXPECT_EQ(h.Find("Canvas/Goods/A")->GetComponent<BoxCollider2D>(), nullptr) << "retired";
    EXPECT_EQ(dab->CurrentStep(), 1);
    // Staying on the retired target does nothing more.
    MoveByPixels({30, 0});
    // 0.3 s would fit another whole animation of 0.2 s, so a second dab on A would show up as a
    // second ping.
    h.Seconds(0.3f);
    EXPECT_EQ(Ctrl()->pings, 1);
    Glide(Pos("Canvas/Goods/B"), 6);
    h.Seconds(0.3f);
    EXPECT_EQ(Ctrl()->pings, 2);
    Release();
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
}

}  // namespace

namespace {

// Each check that finds one more thing done plays the watcher's sound; a check that finds
// nothing new stays silent.
TEST_F(ItemCarryTest, TheTriggerWatcherCountsRetiredGoodsAndFinishesBothSequences) {
    // The goods get their colliders from the scene here, as no hand step runs to add them.
    // CompletionChangeEvent pongs and finMsg pings, so the two kinds of report can be counted
    // apart.
    Load(
        R"({"name": "A", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "BoxCollider2D"}]},
            {"name": "B", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "BoxCollider2D"}]},
            {"name": "Start", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager"}],
             "children": [{"name": "Wait", "components": [{"type": "ProbeStep"}]}]},
            {"name": "Watch", "components": [{"type": "ItemDrag2Trigger", "StartBtn": "Canvas/Start",
              "IsShowProgressBar": false, "GoodsArray": ["Canvas/A", "Canvas/B"], "triggerSound": "pop",
              "CompletionChangeEvent": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Pong"}],
              "finMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]})");
    h.Frames(1);
    auto* watch = h.Find("Canvas/Watch")->GetComponent<ItemDrag2Trigger>();
    const int sounds = stage::testing::PlayedCount("pop");
    watch->FinishCheck();
    EXPECT_FLOAT_EQ(watch->completion, 0);
    EXPECT_EQ(stage::testing::PlayedCount("pop"), sounds) << "nothing done yet";
    // The removal is immediate, so the next check already finds A without its collider: 1 done of
    // 2 gives 0.5.
    DestroyImmediate(h.Find("Canvas/A")->GetComponent<BoxCollider2D>());
    watch->FinishCheck();
    watch->FinishCheck();
    EXPECT_FLOAT_EQ(watch->completion, 0.5f);
    EXPECT_EQ(stage::testing::PlayedCount("pop"), sounds + 1) << "the same thing checked twice";
    EXPECT_EQ(Ctrl()->pings, 0);
    // This time the whole object goes, not just its collider, and the frame that follows lets the
    // destruction take effect before the check.
    Destroy(h.Find("Canvas/B"));
    h.Frames(1);
    watch->FinishCheck();
    EXPECT_FLOAT_EQ(watch->completion, 1) << "gone counts as done";
    EXPECT_EQ(stage::testing::PlayedCount("pop"), sounds + 2);
    // The change event fires on each call of FinishCheck, whether or not completion moved: one
    // call at the start, two after A and one after B make 4.
    EXPECT_EQ(Ctrl()->pongs, 4);
    EXPECT_EQ(Ctrl()->pings, 1);
    EXPECT_TRUE(Manager("Canvas/Start")->isFinish);

    watch->GoodsArray.clear();  // nothing to watch: done, never a division by zero
    // Completion still stands at 1 from the checks above; setting it to 0 makes sure that the 1
    // expected below comes from this call.
    watch->completion = 0;
    watch->FinishCheck();
    EXPECT_FLOAT_EQ(watch->completion, 1);
}

}  // namespace

namespace {

TEST_F(ItemCarryTest, AClickStartedHandGoesHomeWhenTheFingerLifts) {
    LoadHandGame(R"({"type": "ItemTrigger", "InteractiveItem": "Canvas/Hand", "animTime": 0.5,
        "followStartType": "ClickStart",
        "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A"], "checkPoint": "Canvas/Hand"},
        "finishCheckMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}})");
    Press(Pos("Canvas/Goods/A"));
    auto* dab = h.Find("Canvas/Game/Step")->GetComponent<ItemTrigger>();
    ASSERT_EQ(dab->CurrentStep(), 2);
    h.Seconds(0.6f);
    EXPECT_EQ(Ctrl()->pings, 1) << "a finished dab counts";
    MoveTo(Pos("Canvas/Goods/B"));
    Release();
    EXPECT_FALSE(dab->Enabled());
    // The finger lifts over B, where the hand would sit at a local x of about -600; 0 is its place
    // in the scene.
    EXPECT_NEAR(h.Find("Canvas/Hand")->GetRectTransform()->LocalPosition().x, 0, 1e-4f)
        << "a click-started hand goes home";
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
    h.Seconds(1);
    EXPECT_EQ(Ctrl()->pings, 1);
}

TEST_F(ItemCarryTest, ALiftDuringTheTouchAnimationCancelsTheDab) {
    LoadHandGame(R"({"type": "ItemTrigger", "InteractiveItem": "Canvas/Hand", "animTime": 0.1,
        "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A"], "checkPoint": "Canvas/Hand"},
        "finishCheckMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}})");
    Press(Pos("Canvas/Goods/A"));
    auto* dab = h.Find("Canvas/Game/Step")->GetComponent<ItemTrigger>();
    ASSERT_EQ(dab->CurrentStep(), 2);
    dab->Cancel();  // as a lift does, while the touch still animates
    // This is five times the animTime, so a touch that outlived the cancel would have pinged by
    // now.
    h.Seconds(0.5f);
    EXPECT_EQ(Ctrl()->pings, 0) << "the pending dab was dropped";
    EXPECT_NE(h.Find("Canvas/Goods/A")->GetComponent<BoxCollider2D>(), nullptr) << "still to do";
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
}

}  // namespace

namespace {

// Chapter code moves the sequence on while the hand still plays its dab.
TEST_F(ItemCarryTest, ADabLeftMidAnimationSendsNoFinishAndShowsNoGuide) {
    LoadHandGame(R"({"type": "ItemTrigger", "InteractiveItem": "Canvas/Hand", "animTime": 0.2,
        "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A", "Canvas/Goods/B"], "checkPoint": "Canvas/Hand"},
        "finishCheckMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}})",
                 R"(, {"template": "Templates/Guide"})");
    Guide* guide = Guide::Instance();
    ASSERT_NE(guide, nullptr);
    Press(Pos("Canvas/Goods/A"));
    auto* dab = h.Find("Canvas/Game/Step")->GetComponent<ItemTrigger>();
    ASSERT_EQ(dab->CurrentStep(), 2);
    // Because the arrow is hidden before the step is left, the same check at the end shows that
    // leaving did not bring it back.
    ASSERT_FALSE(guide->arrow->GetGameObject()->ActiveSelf()) << "the touch ended the guide";
    // No finger is lifted here: the sequence moves on from outside with the 0.2 s animation still
    // to run. The half second that follows is long enough for a leftover timer to fire.
    Manager("Canvas/Game")->PlayNext();
    h.Seconds(0.5f);
    EXPECT_FALSE(dab->Enabled());
    EXPECT_EQ(Ctrl()->pings, 0) << "no finish from a step that was left";
    EXPECT_NE(h.Find("Canvas/Goods/A")->GetComponent<BoxCollider2D>(), nullptr) << "not retired";
    EXPECT_FALSE(guide->arrow->GetGameObject()->ActiveSelf()) << "no arrow from a disabled step";
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
}

}  // namespace
