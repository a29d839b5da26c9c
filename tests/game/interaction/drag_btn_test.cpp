// Pulling items out of lists and dragging things: the judgement of a drag's direction, the
// copies and their groups, the one-time drag step and drops at the end of a drag.
#include "game/interaction/drag_btn.h"

#include <gtest/gtest.h>

#include "game/interaction/drag_direction_check_btn.h"
#include "game/interaction/drag_steps.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_drag.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"
#include "tests/game/interaction/pointer_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Sets up a list that scrolls vertically, 600 high with content of 2000, and one item in it that
// judges drag directions. Drag leaves the finger down so a test can look at the held state, which
// means a Lift has to follow before the next Drag.
class DragDirectionTest : public PointerFixture {
protected:
    void SetUp() override {
        Load(R"({"name": "List", "rect": {"size": [400, 600]},
                 "components": [{"type": "ScrollRect", "content": "Canvas/List/Viewport/Content",
                                 "viewport": "Canvas/List/Viewport", "horizontal": false, "vertical": true}],
                 "children": [{"name": "Viewport", "rect": {"stretch": true}, "components": [{"type": "Image"}],
                   "children": [{"name": "Content", "rect": {"size": [400, 2000]},
                     "children": [{"name": "Item", "rect": {"size": [300, 200]},
                                   "components": [{"type": "Image"}, {"type": "DragDirectionCheckBtn"}]}]}]}]})");
        h.Frames(1);
        check = h.Find("Canvas/List/Viewport/Content/Item")->GetComponent<DragDirectionCheckBtn>();
        scroll = h.Find("Canvas/List")->GetComponent<ScrollRect>();
    }
    // Presses on the item, moves by each offset in turn (pixels, one frame each) and
    // returns what was judged, by its log line: "H", "V" or "" (the press still held).
    std::string Drag(std::vector<Vec2> moves) {
        // The result is read from everything in the log, so both the log and the listeners' record
        // have to start empty.
        judged.clear();
        Log::Clear();
        Vec2 at;
        EXPECT_TRUE(h.ScreenPointOf("Canvas/List/Viewport/Content/Item", at));
        h.PointerDown(at);
        h.Frames(1);
        for (Vec2 m : moves) {
            // Each offset counts from the point of the press and is not added to the one before:
            // {3, 0} followed by {6, 1} ends 6 pixels to the right, not 9.
            h.PointerMove(at + m);
            h.Frames(1);
        }
        // If both directions were logged in one drag this would give "HV", which matches none of
        // the expected values.
        return std::string(Log::Count("左右") ? "H" : "") + (Log::Count("上下") ? "V" : "");
    }
    // Besides lifting the finger this halts any scrolling still under way, so the next press meets
    // a list at rest.
    void Lift() {
        Release();
        scroll->StopMovement();
    }
    DragDirectionCheckBtn* check = nullptr;
    ScrollRect* scroll = nullptr;
    std::string judged;
};

TEST_F(DragDirectionTest, TheJudgementFollowsTheThresholdsAndTheListenersWeights) {
    EXPECT_TRUE(check->checkVertical) << "taken from the vertical list";
    EXPECT_FALSE(check->checkHorizontal);
    struct Case {
        const char* listeners;
        std::vector<Vec2> moves;
        const char* expected;
    };
    // With horizontal listeners alone the limit leans their way: {20, 34.6} rises 1.73 times as
    // much as it goes sideways and is still H, while {10, 30} rises 3 times as much and is V. With
    // both kinds the larger axis wins, even by one pixel, as {21, 20} and {20, 21} show.
    const Case cases[] = {
        {"H", {{4, 4}, {-4, 3}}, ""},      // a wiggle under 5 pixels on both axes
        {"H", {{20, 34.6f}}, "H"},         // 60 degrees from horizontal still counts
        {"H", {{10, 30}}, "V"},            // steeper than |dy| = 2|dx|
        {"H", {{120, 0}, {150, 10}}, ""},  // past 100 before being judged: never
        {"H", {{3, 0}, {6, 1}}, "H"},      // judged on the frame it passes 5
        {"V", {{30, 20}}, ""},             // vertical listeners only: neither way
        {"V", {{10, 30}}, "V"},
        {"HV", {{20, 20}}, ""},  // equal on both axes: neither
        {"HV", {{21, 20}}, "H"},
        {"HV", {{20, 21}}, "V"},
    };
    for (const Case& c : cases) {
        const std::string kinds = c.listeners;
        // Zero stands for a listener that was not added, so the removal below skips it.
        ListenerId hId = 0, vId = 0;
        if (kinds.find('H') != std::string::npos)
            hId = check->AddHorizontalListener([this] { judged += "H"; });
        if (kinds.find('V') != std::string::npos)
            vId = check->AddVerticalListener([this] { judged += "V"; });
        EXPECT_EQ(Drag(c.moves), c.expected)
            << kinds << " listeners, first move (" << c.moves[0].x << ", " << c.moves[0].y << ")";
        // A direction can be judged without anyone listening for it. With horizontal listeners and
        // {10, 30} the log says V but no listener is called, so nothing should have been heard.
        const std::string heard =
            *c.expected && kinds.find(c.expected[0]) != std::string::npos ? c.expected : "";
        EXPECT_EQ(judged, heard) << "the listeners of the judged direction hear it";
        Lift();
        if (hId) check->RemoveHorizontalListener(hId);
        if (vId) check->RemoveVerticalListener(vId);
        // The listeners present influence the judgement, so one left behind would change the
        // outcome of the next case.
        EXPECT_EQ(check->HorizontalEventCount() + check->VerticalEventCount(), 0);
    }
}

TEST_F(DragDirectionTest, ASidewaysDragStopsTheListScrollingUntilThePressEnds) {
    check->AddHorizontalListener([this] { judged += "H"; });
    ASSERT_EQ(Drag({{20, 5}}), "H");
    EXPECT_EQ(judged, "H");
    EXPECT_FALSE(scroll->vertical) << "switched off while held";
    // The reference is the position at the moment of judgement, so any scrolling before that
    // moment does not count against the check.
    const float judgedAt = scroll->content->AnchoredPosition().y;
    // Both moves have a large vertical part, 25 and 30 pixels, which would scroll the list if it
    // were still switched on.
    MoveByPixels({40, 25});
    MoveByPixels({30, 30});
    EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().y, judgedAt) << "the list scrolls no more";
    Lift();
    EXPECT_TRUE(scroll->vertical) << "back on with the release";
}

TEST_F(DragDirectionTest, AWiggleNeitherScrollsNorPullsOut) {
    check->AddHorizontalListener([this] { judged += "H"; });
    const Vec2 start = scroll->content->AnchoredPosition();
    // Each offset stays under 5 pixels on both axes, so nothing is judged although the finger
    // keeps moving for three frames.
    EXPECT_EQ(Drag({{4, -4}, {-3, 4}, {2, 2}}), "");
    EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().y, start.y);
    Lift();
    EXPECT_TRUE(scroll->vertical);
}

class DragBtnTest : public PointerFixture {
protected:
    // Makes a drag copy directly under the canvas, with no list item involved. The position is in
    // world units and is set before DragBtn is added; it is also the place a failed drag is
    // expected to return to.
    DragBtn* MakeCopy(const std::string& group, Vec3 at = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Copy", h.Find("Canvas"), ObjectKind::Rect);
        go->GetTransform()->SetPosition(at);
        auto* btn = go->AddComponent<DragBtn>();
        btn->groupId = group;
        return btn;
    }
};

TEST_F(DragBtnTest, ClearGroupDestroysTheCopiesOfOneGroupOnly) {
    Load("");
    // References are used instead of raw pointers because the copies are asked about after they
    // have been destroyed.
    Ref<DragBtn> a(MakeCopy("")), b(MakeCopy("")), hat(MakeCopy("hats")), gone(MakeCopy(""));
    h.Frames(1);
    // One copy is destroyed the ordinary way first, to show that it also leaves the active list:
    // four are made and three remain.
    Destroy(gone->GetGameObject());
    h.Frames(1);
    ASSERT_EQ(DragBtn::Active().size(), 3u);
    // The list shrinks to the hats copy within the call itself. Whether the two objects are gone
    // is asked one frame later.
    DragBtn::ClearGroup("");
    EXPECT_EQ(DragBtn::Active().size(), 1u) << "at once";
    h.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(hat);
    // No copy belongs to this group, so the call must leave the remaining one alone.
    DragBtn::ClearGroup("shoes");
    EXPECT_TRUE(hat);
    DragBtn::ClearGroup("hats");
    h.Frames(1);
    EXPECT_FALSE(hat);
    EXPECT_TRUE(DragBtn::Active().empty());
}

TEST_F(DragBtnTest, ACopyLandsOnATargetOrGlidesBackAndVanishes) {
    Load(R"({"name": "Doll", "rect": {"pos": [500, 0], "size": [300, 300]},
             "components": [{"type": "Image"}, {"type": "BoxCollider2D"}, {"type": "TriggerActivation"}]})");
    h.Frames(1);
    int arrivals = 0;
    GameObject* arrived = nullptr;
    h.Find("Canvas/Doll")
        ->GetComponent<TriggerActivation>()
        ->OnTrigger.AddListener([&](Vec3, GameObject* go) {
            ++arrivals;
            arrived = go;
        });
    // The finger goes down before the copy is made and activated, so the copy has a held press to
    // follow.
    Press({-5, 0, 0});
    Ref<DragBtn> first(MakeCopy("", {-5, 0, 0}));
    first->SetActive();
    // Taken now because the reference turns empty once the copy has landed. Afterwards the pointer
    // is merely compared with the one the trigger reported, never followed.
    GameObject* firstGo = first->GetGameObject();
    Glide(Pos("Canvas/Doll"), 10);
    // The landing counts while the finger is still down. The release comes later and must not
    // count as a second arrival, which the last check of the test confirms.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrived, firstGo);
    h.Frames(1);
    EXPECT_FALSE(first) << "gone once it landed";
    Release();

    Press({-5, 0, 0});
    Ref<DragBtn> second(MakeCopy("", {-5, 0, 0}));
    second->SetActive();
    // The drag ends at (-2, 3), well away from the doll at x = 5, so there is nothing to land on.
    Glide({-2, 3, 0}, 5);
    Release();
    EXPECT_FALSE(second->IsFollowing());
    // Half a second after the release the copy is back at its start but still exists; 0.3 seconds
    // later it is gone. Checking the position any later would read a destroyed object.
    h.Seconds(0.5f);
    ASSERT_TRUE(second);
    EXPECT_NEAR(Vec3::Distance(second->GetTransform()->Position(), {-5, 0, 0}), 0, 0.01f)
        << "back where it was made";
    h.Seconds(0.3f);
    EXPECT_FALSE(second) << "faded and gone";
    EXPECT_EQ(arrivals, 1);
}

// Builds a sequence of two steps, the drag of Item onto Goal and then a probe. The manager's index
// going from 0 to 1 therefore shows that the drag step has ended. 100 UI units make one world
// unit, so Item rests at x = -5 and Goal at x = 5.
class DragOneTimeTest : public PointerFixture {
protected:
    void SetUp() override {
        Load(
            R"({"name": "Goal", "rect": {"pos": [500, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Item", "rect": {"pos": [-500, 0], "size": [120, 120]}, "components": [{"type": "Image"}]},
                {"name": "Game", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager"}],
                 "children": [{"name": "Drag", "components": [{"type": "DragOneTime", "InteractiveItem": "Canvas/Item",
                                                               "targetPosGO": "Canvas/Goal"}]},
                              {"name": "Next", "components": [{"type": "ProbeStep"}]}]})");
        h.Frames(1);
        step = h.Find("Canvas/Game/Drag")->GetComponent<DragOneTime>();
    }
    DragOneTime* step = nullptr;
};

TEST_F(DragOneTimeTest, ArrivalIsWithinTheTargetsWidthInWorldUnits) {
    EXPECT_FLOAT_EQ(step->TargetDistance(), 1) << "100 UI units wide";
    EXPECT_LT(h.Find("Canvas/Item")->GetTransform()->LocalScale().x, 0.2f) << "grows in";
    // Lets the item finish growing before it is pressed.
    h.Seconds(0.6f);
    Press(Pos("Canvas/Item"));
    Glide({2, 0, 0}, 8);  // 3 world units from the goal
    EXPECT_TRUE(step->CanUsed()) << "not there yet";
    EXPECT_NEAR(Pos("Canvas/Item").x, 2, 0.05f) << "under the finger";
    // The goal is at (5, 0), so this point is about 0.45 away, inside the distance of 1. The step
    // counts as used at once, with the finger still down, and the item covers the rest by itself
    // after the release.
    Glide({4.6f, 0.2f, 0}, 4);
    EXPECT_FALSE(step->CanUsed()) << "within 1 world unit";
    Release();
    h.Seconds(0.6f);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Item"), Pos("Canvas/Goal")), 0, 0.01f) << "glided on";
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
}

TEST_F(DragOneTimeTest, ADragThatFallsShortGoesBackToItsRestPosition) {
    h.Seconds(0.6f);
    const Vec3 home = Pos("Canvas/Item");
    Press(home);
    // From (0, 2) the goal is still about 5.4 units away, far outside the arrival distance of 1.
    Glide({0, 2, 0}, 8);
    Release();
    // The test adds no waiting time before this check, unlike the one for a copy, which takes a
    // while to glide back.
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Item"), home), 0, 0.01f);
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 0);
}

TEST_F(DragBtnTest, UIDragFsmActivatesTheTargetWhereTheDragEndsAndResets) {
    Load(R"({"name": "Bin", "rect": {"pos": [500, 0], "size": [300, 300]},
             "components": [{"type": "Image"}, {"type": "BoxCollider2D"}, {"type": "TriggerActivation"}]},
            {"name": "Cup", "rect": {"pos": [-500, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIDragFSM", "isTriggerWithDragEnd": true,
                             "ResetPosWhenDragEnd": true, "UseStartPos": true, "TopLayerWhenDrag": true}]})");
    h.Frames(1);
    GameObject* arrived = nullptr;
    h.Find("Canvas/Bin")
        ->GetComponent<TriggerActivation>()
        ->OnTrigger.AddListener([&](Vec3, GameObject* go) { arrived = go; });
    Ref<GameObject> cup(h.Find("Canvas/Cup"));
    // TopLayerWhenDrag is on, so the order may change during the drag. The old index is kept to
    // compare with once the drag is over.
    const int order = cup->SiblingIndex();
    Press(Pos("Canvas/Cup"));
    Glide(Pos("Canvas/Bin"), 10);
    EXPECT_TRUE(cup->GetComponent<UIDragFSM>()->isDraging);
    // The cup already lies over the bin here. With isTriggerWithDragEnd set, the trigger waits for
    // the release.
    EXPECT_EQ(arrived, nullptr) << "only where the drag ends";
    Release();
    EXPECT_EQ(arrived, cup.Get());
    EXPECT_NEAR(Pos("Canvas/Cup").x, -5, 0.01f) << "back at rest";
    EXPECT_EQ(cup->SiblingIndex(), order) << "and in its old drawing order";
}

}  // namespace

namespace {

// Sets up two sequences. StartSeq begins on its switch step by itself, while Hand has
// AutoPlayFirst off and stays idle until that step plays it. The button sits at a different path
// in each layout, so the tests reach it through btnPath.
class DragBtnSwitchTest : public PointerFixture {
protected:
    // A start button whose step plays "Hand" (a probe that waits), optionally inside a
    // vertical list.
    void LoadSwitch(bool inList) {
        const std::string button =
            R"({"name": "Btn", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]})";
        const std::string place =
            inList ? R"({"name": "List", "rect": {"pos": [-400, 0], "size": [300, 600]},
                         "components": [{"type": "ScrollRect", "content": "Canvas/List/Content",
                                         "horizontal": false, "vertical": true}],
                         "children": [{"name": "Content", "rect": {"size": [300, 1200]}, "children": [)" +
                         button + "]}]}"
                   : button;
        // Must be set before the scene text is put together, since the switch step's
        // InteractiveItem is filled in from it.
        btnPath = inList ? "Canvas/List/Content/Btn" : "Canvas/Btn";
        Load(place + R"(,
            {"name": "Hand", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
             "children": [{"name": "Wait", "components": [{"type": "ProbeStep"}]}]},
            {"name": "StartSeq", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager"}],
             "children": [{"name": "Switch", "components": [{"type": "DragBtnSwitch", "InteractiveItem": ")" +
             btnPath + R"(", "manager": "Canvas/Hand"}]}]})");
        h.Frames(1);
    }
    // The scene text gives the button no CanvasGroup, so this depends on one having been added
    // while running. Calling it before then would follow a null pointer.
    float BtnAlpha() { return h.Find(btnPath)->GetComponent<CanvasGroup>()->alpha; }
    std::string btnPath;
};

TEST_F(DragBtnSwitchTest, ATouchPlaysTheOtherSequenceAndTheButtonHidesMeanwhile) {
    LoadSwitch(false);
    EXPECT_FALSE(Manager("Canvas/Hand")->isPlaying());
    Press(Pos(btnPath));
    EXPECT_TRUE(Manager("Canvas/Hand")->isPlaying());
    h.Frames(1);
    EXPECT_FLOAT_EQ(BtnAlpha(), 0) << "even while the fade-in of the step's start still runs";
    // Alpha is looked at again after 0.3 seconds because a fade-in that was still running could
    // lift it from zero after the first check.
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(BtnAlpha(), 0);
    Release();
    // Hand has a single step, so moving on from it ends that sequence, and the button shows again
    // one frame later.
    Manager("Canvas/Hand")->PlayNext();  // the hand game ends
    h.Frames(1);
    EXPECT_FLOAT_EQ(BtnAlpha(), 1);
    EXPECT_EQ(Manager("Canvas/StartSeq")->CurrentIndex(), 0) << "never advances by itself";
    // This moves StartSeq past its one step, the switch. The same press that started Hand before
    // must now do nothing.
    Manager("Canvas/StartSeq")->PlayNext();
    Press(Pos(btnPath));
    EXPECT_FALSE(Manager("Canvas/Hand")->isPlaying()) << "a left step hears no touch";
}

TEST_F(DragBtnSwitchTest, InAVerticalListOnlyASidewaysPullStartsIt) {
    LoadSwitch(true);
    Press(Pos(btnPath));
    EXPECT_FALSE(Manager("Canvas/Hand")->isPlaying()) << "a press alone does not";
    MoveByPixels({0, 30});
    EXPECT_FALSE(Manager("Canvas/Hand")->isPlaying()) << "scrolling does not";
    // The sideways pull gets a press of its own, because the first one has already gone into
    // scrolling. {30, 6} is then clearly more sideways than vertical.
    Release();
    Press(Pos(btnPath));
    MoveByPixels({30, 6});
    EXPECT_TRUE(Manager("Canvas/Hand")->isPlaying());
    Release();
}

TEST_F(PointerFixture, UIDragAbilityDragsOnTopWhileTheFingerIsDown) {
    Load(R"({"name": "Sticker", "rect": {"pos": [-300, 0], "size": [150, 150]},
             "components": [{"type": "Image"}, {"type": "UIDragAbility"}]})");
    h.Frames(1);
    auto* drag = h.Find("Canvas/Sticker")->GetComponent<UIDragAbility>();
    // The scene text lists no Canvas on the sticker, so the one found here was added while
    // running. The check for null comes before its sorting fields are read.
    auto* canvas = h.Find("Canvas/Sticker")->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    Press(Pos("Canvas/Sticker"));
    EXPECT_TRUE(drag->isDraging());
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, UIDragAbility::kDragSortingOrder);
    Glide({2, 1, 0}, 4);
    // The sticker was pressed at its centre, so its centre ends where the finger stops.
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Sticker"), {2, 1, 0}), 0, 0.01f);
    Release();
    EXPECT_FALSE(drag->isDraging());
    EXPECT_FALSE(canvas->overrideSorting);
    drag->SetEnable(false);
    Press(Pos("Canvas/Sticker"));
    EXPECT_FALSE(drag->isDraging()) << "switched off";
    Release();
}

}  // namespace

namespace {

TEST_F(PointerFixture, AuthoringGivesAListItemATemplateWithItsPicture) {
    Load(
        R"({"name": "Item", "rect": {"size": [180, 120]}, "components": [{"type": "Image"}, {"type": "DragBtnCreater"}]})");
    auto* creater = h.Find("Canvas/Item")->GetComponent<DragBtnCreater>();
    // Called before the test has run a frame, so the template found below comes from this call and
    // not from a frame's work.
    creater->EditorInit();
    GameObject* copy = h.Find("Canvas/Item/Template");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(creater->prafeb.Get(), copy);
    ASSERT_NE(copy->GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite,
              h.Find("Canvas/Item")->GetComponent<Image>()->sprite);
    EXPECT_FLOAT_EQ(copy->GetRectTransform()->Size().x, 180);
    EXPECT_FLOAT_EQ(copy->GetRectTransform()->Size().y, 120);
    // A second run finds the template already there, so the item must still have exactly one
    // child.
    creater->EditorInit();
    EXPECT_EQ(h.Find("Canvas/Item")->ChildCount(), 1u) << "run again, nothing more";
    h.Frames(1);
    EXPECT_FALSE(copy->ActiveSelf()) << "the template waits, inactive";
}

}  // namespace
