// The flying tool and the shared selection highlight.
#include <gtest/gtest.h>

#include "game/interaction/follow_mouse.h"
#include "game/interaction/item_fly_in_out.h"
#include "game/interaction/item_select_effect_bg.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/pointer_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace wl::testing {

// Counts the "Play" messages a tool receives.
class PlayCounter : public Component {
    STAGE_COMPONENT(PlayCounter, Component)
public:
    int plays = 0;
    void Play() { ++plays; }
};
// Registration lets scene data name the type, as LoadTool does, and lets a message reach Play by
// its string.
STAGE_REGISTER(PlayCounter) {
    t.Method("Play", &PlayCounter::Play);
}

}  // namespace wl::testing

namespace {

// A tool whose item travels in a slot between named places: from Start to In, by the player's drag
// to StandBy, then to Use and Out where a test sets them. The finish is counted as a ping on Ctrl.
class ItemFlyInOutTest : public PointerFixture {
protected:
    // `fields` is pasted after a trailing comma, so it must hold at least one JSON member and no
    // comma of its own at either end. The objects Use and Out are in the scene every time, but the
    // tool knows of them only if `fields` names them as usePos and outPos.
    void LoadTool(const std::string& fields) {
        Load(R"({"name": "Tool", "rect": {"size": [1000, 800]},
                 "components": [{"type": "ItemFlyInOut", "startPos": "Canvas/Tool/Start", "inPos": "Canvas/Tool/In",
                                 "standByPos": "Canvas/Tool/StandBy", "mainItemSlot": "Canvas/Tool/Slot",
                                 "mainItem": "Canvas/Tool/Slot/Item",
                                 "finishMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}, )" +
             fields + R"(}],
                 "children": [{"name": "Start", "rect": {"pos": [0, 900], "size": [10, 10]}},
                              {"name": "In", "rect": {"pos": [-300, 0], "size": [10, 10]}},
                              {"name": "StandBy", "rect": {"pos": [300, -200], "size": [200, 100]}},
                              {"name": "Use", "rect": {"pos": [0, 200], "rotation": 30, "size": [10, 10]}},
                              {"name": "Out", "rect": {"pos": [1400, 0], "size": [10, 10]}},
                              {"name": "Slot", "rect": {"size": [10, 10]}, "children": [
                                {"name": "Item", "rect": {"size": [120, 120]},
                                 "components": [{"type": "Image"}, {"type": "PlayCounter"}]}]}]})");
        h.Frames(1);
        tool = h.Find("Canvas/Tool")->GetComponent<ItemFlyInOut>();
        item = h.Find("Canvas/Tool/Slot/Item");
    }
    // The panel's CanvasGroup is not in the scene data; it is added at run time.
    float PanelAlpha() { return h.Find("Canvas/Tool")->GetComponent<CanvasGroup>()->alpha; }
    int Plays() { return item->GetComponent<PlayCounter>()->plays; }
    // Flies in and drags the item onto its stand-by place.
    void FlyInAndPark() {
        tool->Play();
        h.Seconds(0.6f);
        Press(Pos("Canvas/Tool/Slot/Item"));
        Glide(Pos("Canvas/Tool/StandBy"), 8);
        Release();
    }
    ItemFlyInOut* tool = nullptr;
    GameObject* item = nullptr;
};

TEST_F(ItemFlyInOutTest, FliesInIsParkedUsedAndFliesOut) {
    LoadTool(R"("usePos": "Canvas/Tool/Use", "outPos": "Canvas/Tool/Out", "PlayingTime": 1)");
    EXPECT_FLOAT_EQ(PanelAlpha(), 0) << "hidden until played";
    tool->Play();
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    // 100 canvas units make one world unit, so Start at 900 lies at y = 9. No frame has run since
    // Play: the slot is put there within the call.
    EXPECT_NEAR(Pos("Canvas/Tool/Slot").y, 9, 0.01f) << "starts at startPos";
    // The item can be dragged because Play gives it a FollowMouse, which the parking below takes
    // away again.
    ASSERT_NE(item->GetComponent<FollowMouse>(), nullptr);
    h.Seconds(0.6f);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Tool/Slot"), Pos("Canvas/Tool/In")), 0, 0.01f);
    Press(Pos("Canvas/Tool/Slot/Item"));
    Glide(Pos("Canvas/Tool/StandBy"), 8);
    Release();
    EXPECT_EQ(item->GetComponent<FollowMouse>(), nullptr) << "the drag is over for good";
    h.Seconds(1.2f);  // to the stand-by place, then by itself to the use place, turned like it
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Tool/Slot"), Pos("Canvas/Tool/Use")), 0, 0.05f);
    EXPECT_NEAR(h.Find("Canvas/Tool/Slot")->GetTransform()->EulerAngles().z, 30, 0.5f);
    EXPECT_EQ(Plays(), 1);
    // The item has received its Play, but the tool reports nothing until it has left the screen.
    EXPECT_EQ(Ctrl()->pings, 0);
    // Enough for what remains of the 1 s in use and the flight to Out. The finish message and the
    // hiding of the panel come at the end of it.
    h.Seconds(1.6f);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Tool/Slot"), Pos("Canvas/Tool/Out")), 0, 0.05f);
    EXPECT_EQ(Ctrl()->pings, 1);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
    EXPECT_EQ(Played("物品入场"), 1);
    EXPECT_EQ(Played("物品离场"), 1);
}

TEST_F(ItemFlyInOutTest, WithoutAutoPlayItWaitsForATapAndANegativeTimeNeverLeavesByItself) {
    // Neither usePos nor outPos is given, so both the way to the use place and the way out are
    // skipped.
    LoadTool(R"("ItemAutoPlay": false, "PlayingTime": -1)");
    FlyInAndPark();
    // Longer than the 1.2 s in which the tool of the previous test was parked, moved and played by
    // itself.
    h.Seconds(2);
    EXPECT_EQ(Plays(), 0) << "waits for a tap";
    ASSERT_TRUE(h.Tap("Canvas/Tool/Slot/Item"));
    h.Frames(2);
    EXPECT_EQ(Plays(), 1) << "no use place: played at once";
    // With a PlayingTime of -1 no end is scheduled, however long the wait; MoveOutScreen below is
    // what ends the use.
    h.Seconds(20);
    EXPECT_EQ(Ctrl()->pings, 0) << "still in use";
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    ASSERT_TRUE(h.Tap("Canvas/Tool/Slot/Item"));
    h.Frames(2);
    EXPECT_EQ(Plays(), 1) << "a second tap does nothing";
    // Without an out place there is no flight, so the message and the hiding happen inside this
    // call, before another frame.
    tool->MoveOutScreen();
    EXPECT_EQ(Ctrl()->pings, 1) << "no out place: finished at once";
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
}

TEST_F(PointerFixture, SelectionHighlightIsSharedAndDrawnBehindTheChosenButton) {
    Load(
        R"({"name": "A", "rect": {"pos": [-300, 0], "size": [200, 200]}, "components": [{"type": "Image"}],
             "children": [{"name": "Icon", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]}]},
            {"name": "B", "rect": {"pos": [300, 0], "size": [200, 200]}, "components": [{"type": "Image"}]})");
    h.Frames(1);
    // The scene holds no highlight of its own; asking for the instance provides it, and asking
    // again gives the same object.
    ItemSelectEffectBG* bg = ItemSelectEffectBG::Instance();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(ItemSelectEffectBG::Instance(), bg) << "one per scene";
    // Siblings are drawn in order, so as child 0 the highlight comes before Icon and lies behind
    // it.
    bg->Show(h.Find("Canvas/A")->GetTransform());
    EXPECT_EQ(h.Find("Canvas/A")->Child(0), bg->GetGameObject()) << "behind the icon";
    EXPECT_NEAR(Vec3::Distance(bg->GetTransform()->Position(), Pos("Canvas/A")), 0, 1e-4f);
    // B itself is at (3, 0) in world units. The different position shows that the second argument
    // takes precedence over the button's own place.
    bg->Show(h.Find("Canvas/B")->GetTransform(), {3.5f, 1, 0});
    EXPECT_EQ(h.Find("Canvas/B")->Child(0), bg->GetGameObject());
    EXPECT_NEAR(Vec3::Distance(bg->GetTransform()->Position(), {3.5f, 1, 0}), 0, 1e-4f);
    // Just Icon is left in A: the highlight was moved to B, not copied.
    EXPECT_EQ(h.Find("Canvas/A")->ChildCount(), 1u);
    EXPECT_EQ(Played("click_btn"), 2);
}

}  // namespace
