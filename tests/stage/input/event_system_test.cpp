/*
 * Feeds simulated mouse and finger input into a UI scene and compares the handler calls that
 * result, in order, with lists of expected strings. Recorder components on the scene's boxes
 * append each call to one shared log, which a test reads whole or filtered by label. Input takes
 * effect when a frame runs, so the fixture's finger helpers run one after each action, and tests
 * that need two actions in one frame call the input directly. Clearing the log midway leaves the
 * pointers' state alone, so what follows depends on where earlier steps left them.
 */
#include "stage/input/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/input/press_hold.h"
#include "stage/ui/canvas_group.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {

// Both recorder types write here, so the order between different objects can be checked too. Being
// static, the log outlives each test and keeps its entries until it is cleared.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// "label:kind", with "#id" for a finger.
void Note(const std::string& label, const char* kind, const PointerEventData& e) {
    // Id 0, the mouse, gets no suffix: its press on "a" reads "a:down", while that of finger 2
    // reads "a:down#2".
    Events().push_back(label + ":" + kind +
                       (e.pointerId ? "#" + std::to_string(e.pointerId) : std::string()));
}

// Records every pointer event it gets as "label:kind".
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public PointerEnterHandler,
                        public PointerExitHandler {
    STAGE_COMPONENT(PointerRecorder, Component)
public:
    // Set after the component is added. Recorders may share a label, and their events then mix in
    // one sequence, as the second-finger test uses to see presses and drags together.
    std::string label;
    void OnPointerDown(PointerEventData& e) override { Note(label, "down", e); }
    void OnPointerUp(PointerEventData& e) override { Note(label, "up", e); }
    void OnPointerClick(PointerEventData& e) override { Note(label, "click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note(label, "enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note(label, "exit", e); }
};
STAGE_REGISTER(PointerRecorder) {}

class DragRecorder : public Component,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
    STAGE_COMPONENT(DragRecorder, Component)
public:
    std::string label;
    // Makes the first drag call destroy the object while the event system is still in the middle
    // of dragging it.
    bool destroySelfOnDrag = false;
    // Where the latest begin or drag happened. OnEndDrag leaves it alone, so a position first
    // reached on release shows up here only if that last move was sent as a drag.
    Vec2 lastPosition;
    void OnInitializePotentialDrag(PointerEventData& e) override { Note(label, "potential", e); }
    void OnBeginDrag(PointerEventData& e) override {
        Note(label, "begin", e);
        lastPosition = e.position;
    }
    void OnDrag(PointerEventData& e) override {
        Note(label, "drag", e);
        lastPosition = e.position;
        // Stays the last statement: the object destroyed is the one this component sits on, so no
        // member may be used after it.
        if (destroySelfOnDrag) DestroyImmediate(GetGameObject());
    }
    void OnEndDrag(PointerEventData& e) override { Note(label, "end", e); }
};
STAGE_REGISTER(DragRecorder) {}

namespace {

using Strings = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    // Drops what an earlier test in the same process has logged.
    EventSystemTest() { Events().clear(); }

    // Returns the new component so that a test can set its flags, disable it or read its last
    // position.
    template <class R>
    R* Record(GameObject* o, const std::string& label) {
        R* r = o->AddComponent<R>();
        r->label = label;
        return r;
    }
    // Relies on RaycastAll putting the topmost hit first. Returns null when the point hits
    // nothing.
    GameObject* TopHit(Vec2 p) {
        auto hits = EventSystem::Get().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    // Pointer `id` (0 the mouse, else a finger), one frame per call.
    void Down(Vec2 p, int id) {
        // The frame after the input delivers it. Without one, this action and the next would fall
        // into the same frame, which changes the order of events a test sees.
        Input::Get().PointerDown(p, id);
        h.Frames(1);
    }
    void MoveTo(Vec2 p, int id) {
        Input::Get().PointerMove(p, id);
        h.Frames(1);
    }
    void Up(Vec2 p, int id) {
        Input::Get().PointerUp(p, id);
        h.Frames(1);
    }
    // Events of one label only.
    static Strings Of(const std::string& label) {
        Strings out;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The colon keeps label "a" from also matching "area:drag". A finger's "#id"
        // stays in the result.
        for (const auto& e : Events())
            if (e.rfind(label + ":", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(EventSystemTest, CanvasGroupsDecideWhatThePointerHits) {
    struct Case {
        const char* name;
        float alpha;
        bool blocks;
        bool interactable;
        bool topWins;
    };
    // Only blocksRaycasts changes the winner: alpha 0 and a non-interactable group still leave Top
    // in front, and Below is reached in the last case alone.
    const Case cases[] = {
        {"opaque group", 1, true, true, true},
        {"transparent group still blocks", 0, true, true, true},
        {"non-interactable group still blocks", 1, true, false, true},
        {"group that stops blocking lets the pointer through", 1, false, true, false},
    };
    GameObject* below = Box("Below", nullptr, {0, 0}, {300, 300});
    GameObject* group = Box("Group", nullptr, {0, 0}, {400, 400}, false);
    GameObject* top = Box("Top", group, {0, 0}, {200, 200});
    CanvasGroup* g = group->AddComponent<CanvasGroup>();
    Vec2 p = ScreenOf(top);
    for (const Case& c : cases) {
        // All three values are set in each round, so nothing carries over from the case before.
        g->alpha = c.alpha;
        g->blocksRaycasts = c.blocks;
        g->interactable = c.interactable;
        EXPECT_EQ(TopHit(p), c.topWins ? top : below) << c.name;
    }
    EXPECT_EQ(TopHit(ScreenOf(top, {130, 0})), below) << "outside the top box";
    // 500 is beyond all the half widths here (Top 100, Below 150, the group 200), so the list of
    // hits is empty.
    EXPECT_EQ(TopHit(ScreenOf(top, {500, 0})), nullptr);
}

TEST_F(EventSystemTest, TopmostGraphicWinsByHierarchyAndCanvasOrder) {
    GameObject* first = Box("First", nullptr, {0, 0}, {200, 200});
    GameObject* second = Box("Second", nullptr, {50, 0}, {200, 200});
    // First spans -100 to 100 and Second -50 to 150, so First's centre lies in both, while 80 to
    // the left of it lies in First alone.
    EXPECT_EQ(TopHit(ScreenOf(first)), second) << "a later sibling is drawn on top";
    EXPECT_EQ(TopHit(ScreenOf(first, {-80, 0})), first);

    // A nested canvas sorted above the rest wins though it comes first in the hierarchy.
    GameObject* overlay = Box("Overlay", nullptr, {0, 0}, {100, 100});
    // As first sibling the overlay would lose to both boxes by hierarchy, so only its sorting
    // order can put it in front.
    overlay->SetSiblingIndex(0);
    Canvas* nested = overlay->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    EXPECT_EQ(TopHit(ScreenOf(first)), overlay);

    Move(ScreenOf(first));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // 700 is far past the rightmost edge, Second's at 150, so the pointer is over nothing.
    Move(ScreenOf(first, {700, 0}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnThePressedObject) {
    GameObject* a = Box("A", nullptr, {-300, 0}, {200, 200});
    GameObject* b = Box("B", nullptr, {300, 0}, {200, 200});
    Record<PointerRecorder>(a, "a");
    Record<PointerRecorder>(b, "b");

    Tap(ScreenOf(a));
    EXPECT_EQ(Of("a"), (Strings{"a:enter", "a:down", "a:up", "a:click"}));

    // The mouse still rests on A after the tap, which is why the next press logs no second enter.
    Events().clear();
    Press(ScreenOf(a));
    Move(ScreenOf(b));
    Release(ScreenOf(b));
    // The pressed object is remembered: A gets its up although the pointer has left it, and the
    // exit comes first because the move ran in an earlier frame than the release.
    EXPECT_EQ(Of("a"), (Strings{"a:down", "a:exit", "a:up"})) << "no click away from it";
    EXPECT_EQ(Of("b"), (Strings{"b:enter"})) << "the other object gets neither up nor click";
}

TEST_F(EventSystemTest, DownBubblesUpToTheFirstHandlerAndEnterReachesParents) {
    GameObject* panel = Box("Panel", nullptr, {0, 0}, {600, 600});
    GameObject* child = Box("Child", panel, {-100, 0}, {100, 100});
    GameObject* other = Box("Other", nullptr, {600, 0}, {100, 100});
    Record<PointerRecorder>(panel, "panel");
    Record<PointerRecorder>(other, "other");

    Press(ScreenOf(child));
    // Child has no handler, so the press goes to its parent, while the raw press keeps the object
    // that was actually hit.
    EXPECT_EQ(EventSystem::Get().Pointer().pointerPress.Get(), panel);
    EXPECT_EQ(EventSystem::Get().Pointer().rawPointerPress.Get(), child);
    // Child covers -150 to -50 within the panel, so 100 to the right hits only the panel. The
    // click still comes, because press and release lead to the same handler though they hit
    // different objects.
    Move(ScreenOf(panel, {100, 0}));  // from the child onto the panel itself
    Release(ScreenOf(panel, {100, 0}));
    EXPECT_EQ(Of("panel"), (Strings{"panel:enter", "panel:down", "panel:up", "panel:click"}))
        << "moving within the panel neither exits nor enters it again";

    Events().clear();
    Move(ScreenOf(other));
    // The whole log is compared here, since the order across the two objects matters: the old one
    // is left before the new one is entered.
    EXPECT_EQ(Events(), (Strings{"panel:exit", "other:enter"}));
}

TEST_F(EventSystemTest, HandlersOnDisabledComponentsGetNothing) {
    GameObject* a = Box("A", nullptr, {0, 0}, {200, 200});
    // Only the component is off. The box itself stays active under the pointer, so the handler's
    // own state is what keeps the log empty.
    Record<PointerRecorder>(a, "a")->SetEnabled(false);
    Tap(ScreenOf(a));
    EXPECT_TRUE(Events().empty());
}

TEST_F(EventSystemTest, DragGoesToTheParentAfterTheThresholdInOrder) {
    GameObject* list = Box("List", nullptr, {0, 0}, {800, 800});
    GameObject* item = Box("Item", list, {0, 0}, {200, 200});
    DragRecorder* drag = Record<DragRecorder>(list, "list");
    Record<PointerRecorder>(item, "item");

    Vec2 start = ScreenOf(item);
    Press(start);
    Move(start + Vec2{0, 6});  // under the 10 pixel threshold
    // The potential drag is announced at the press, before any movement, and goes to the parent
    // because the item has no drag handler.
    EXPECT_EQ(Of("list"), (Strings{"list:potential"}));
    EXPECT_FALSE(EventSystem::Get().IsDragging());

    // Crossing the threshold gives both begin and a first drag. The move to 60 and the release at
    // 80 add one drag each, which makes three before the end.
    Move(start + Vec2{0, 30});
    Move(start + Vec2{0, 60});
    Release(start + Vec2{0, 80});
    EXPECT_EQ(Of("list"), (Strings{"list:potential", "list:begin", "list:drag", "list:drag",
                                   "list:drag", "list:end"}));
    EXPECT_EQ(drag->lastPosition, start + Vec2(0, 80)) << "the release's move is dragged too";
    // The pressed item and the dragged list are different objects here. Where one object is both,
    // as in the second-finger test, the press survives the drag and still ends in a click.
    EXPECT_EQ(Of("item"), (Strings{"item:enter", "item:down", "item:up"}))
        << "the drag takes the press away: up at once, and no click";
}

TEST_F(EventSystemTest, ThresholdScalesWithTheScreenHeight) {
    GameObject* area = Box("Area", nullptr, {0, 0}, {800, 800});
    Record<DragRecorder>(area, "area");
    Screen::SetSize(960, 540);  // half the pixels: 5 pixels start a drag
    EXPECT_FLOAT_EQ(EventSystem::Get().DragThresholdPixels(), 5);
    // Taken after the resize, so the position belongs to the new screen size.
    Vec2 start = ScreenOf(area);
    Press(start);
    // 6 pixels, too few to start a drag in the test before, are enough against a threshold of 5.
    Move(start + Vec2{6, 0});
    EXPECT_TRUE(EventSystem::Get().IsDragging());
    Release(start + Vec2{6, 0});
}

TEST_F(EventSystemTest, ObjectDestroyedMidDragDropsOutQuietly) {
    GameObject* area = Box("Area", nullptr, {0, 0}, {400, 400});
    GameObject* other = Box("Other", nullptr, {600, 0}, {200, 200});
    Record<DragRecorder>(area, "area")->destroySelfOnDrag = true;
    Record<PointerRecorder>(other, "other");

    Vec2 start = ScreenOf(area);
    Press(start);
    // Passes the threshold, so begin and drag follow in one frame, and the object is gone when the
    // drag call returns. The later move and the release must then find no target, so neither a
    // second drag nor an end is logged.
    Move(start + Vec2{0, 40});
    Move(start + Vec2{0, 80});
    Release(start + Vec2{0, 80});
    EXPECT_EQ(Of("area"), (Strings{"area:potential", "area:begin", "area:drag"}));
    EXPECT_FALSE(EventSystem::Get().IsDragging());

    // A full tap elsewhere shows that the broken-off drag left no state behind to disturb the next
    // press.
    Tap(ScreenOf(other));
    EXPECT_EQ(Of("other"), (Strings{"other:enter", "other:down", "other:up", "other:click"}));
}

TEST_F(EventSystemTest, DisabledSystemSendsNothing) {
    GameObject* a = Box("A", nullptr, {0, 0}, {200, 200});
    Record<PointerRecorder>(a, "a");
    EventSystem::Get().SetEnabled(false);
    Tap(ScreenOf(a));
    EXPECT_TRUE(Events().empty());
    EventSystem::Get().SetEnabled(true);
    // Getting as far as the click means the tap made while the system was off does not block a new
    // one.
    Tap(ScreenOf(a));
    EXPECT_EQ(Of("a").back(), "a:click");
}

TEST_F(EventSystemTest, TwoFingersDragTwoObjectsEachWithItsOwnEvents) {
    GameObject* a = Box("A", nullptr, {-400, 0}, {200, 200});
    GameObject* b = Box("B", nullptr, {400, 0}, {200, 200});
    DragRecorder* dragA = Record<DragRecorder>(a, "a");
    DragRecorder* dragB = Record<DragRecorder>(b, "b");
    const Vec2 pa = ScreenOf(a), pb = ScreenOf(b);
    Down(pa, 1);
    Down(pb, 2);
    MoveTo(pa + Vec2{0, 40}, 1);
    MoveTo(pb + Vec2{0, -40}, 2);
    EXPECT_EQ(Of("a"), (Strings{"a:potential#1", "a:begin#1", "a:drag#1"}));
    EXPECT_EQ(Of("b"), (Strings{"b:potential#2", "b:begin#2", "b:drag#2"}));
    Up(pb + Vec2{0, -40}, 2);
    EXPECT_EQ(Of("b").back(), "b:end#2");
    EXPECT_EQ(Of("a").back(), "a:drag#1") << "the other finger's release ends only its drag";
    // Called without a pointer, this is true as long as some pointer drags: finger 2 is done, but
    // finger 1 goes on.
    EXPECT_TRUE(EventSystem::Get().IsDragging());
    MoveTo(pa + Vec2{0, 80}, 1);
    Up(pa + Vec2{0, 80}, 1);
    EXPECT_EQ(dragA->lastPosition, pa + Vec2(0, 80));
    EXPECT_EQ(dragB->lastPosition, pb + Vec2(0, -40));
    EXPECT_EQ(Of("a").back(), "a:end#1");
    EXPECT_FALSE(EventSystem::Get().IsDragging());
}

TEST_F(EventSystemTest, ASecondFingerOnAnObjectBeingDraggedNeitherTakesNorDoublesTheDrag) {
    GameObject* a = Box("A", nullptr, {0, 0}, {300, 300});
    DragRecorder* drag = Record<DragRecorder>(a, "a");
    Record<PointerRecorder>(a, "a");
    const Vec2 p = ScreenOf(a);
    Down(p, 1);
    MoveTo(p + Vec2{0, 40}, 1);
    // Removes the first finger's start of the drag, so the next comparison covers the second
    // finger alone.
    Events().clear();
    Down(p + Vec2{20, 0}, 2);
    // 300 is outside A, whose half width is 150, so the finger exits before its release and gets
    // no click.
    MoveTo(p + Vec2{300, 0}, 2);
    Up(p + Vec2{300, 0}, 2);
    EXPECT_EQ(Of("a"), (Strings{"a:enter#2", "a:down#2", "a:exit#2", "a:up#2"}))
        << "the second finger's press is sent, but no drag of its own";
    EXPECT_EQ(drag->lastPosition, p + Vec2(0, 40)) << "nor is the first finger's moved";
    Events().clear();
    MoveTo(p + Vec2{0, 60}, 1);
    Up(p + Vec2{0, 60}, 1);
    // At 60 the finger is still over A, so the release clicks. The up and click come before the
    // end of the drag, and the exit is last because a lifted finger no longer hovers.
    EXPECT_EQ(Of("a"), (Strings{"a:drag#1", "a:up#1", "a:click#1", "a:end#1", "a:exit#1"}))
        << "the first finger's drag goes on and ends as it would alone";
}

TEST_F(EventSystemTest, APressAndItsReleaseWithinOneFrameAreBothSentInThatFrame) {
    GameObject* a = Box("A", nullptr, {0, 0}, {200, 200});
    Record<PointerRecorder>(a, "a");
    // Both calls come before any frame, so the event system has to handle press and release
    // together without losing either.
    Input::Get().PointerDown(ScreenOf(a));
    Input::Get().PointerUp(ScreenOf(a));
    h.Frames(1);
    EXPECT_EQ(Of("a"), (Strings{"a:enter", "a:down", "a:up", "a:click"}));
    EXPECT_FALSE(Input::GetMouseButton()) << "nothing is left held";
    // Down and up are both reported for this one frame, even though the button no longer counts as
    // held.
    EXPECT_TRUE(Input::GetMouseButtonDown() && Input::GetMouseButtonUp());

    Events().clear();
    Input::Get().Tap(ScreenOf(a));  // a tap in one call spans two frames
    h.Frames(1);
    EXPECT_EQ(Of("a"), (Strings{"a:down"}));
    h.Frames(1);
    EXPECT_EQ(Of("a"), (Strings{"a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, ALiftedFingerLeavesWhatItTouchedWhileTheMouseStaysOver) {
    GameObject* a = Box("A", nullptr, {-300, 0}, {200, 200});
    GameObject* b = Box("B", nullptr, {300, 0}, {200, 200});
    Record<PointerRecorder>(a, "a");
    Record<PointerRecorder>(b, "b");
    Move(ScreenOf(a));
    Down(ScreenOf(b), 1);
    Up(ScreenOf(b), 1);
    // Unlike the mouse, a finger also exits on release, after its click.
    EXPECT_EQ(Of("b"), (Strings{"b:enter#1", "b:down#1", "b:up#1", "b:click#1", "b:exit#1"}));
    EXPECT_EQ(Of("a"), (Strings{"a:enter"})) << "the mouse is still over A";
    EXPECT_EQ(EventSystem::Get().CurrentHover(), a);
    MoveTo(ScreenOf(a), 1);  // a lifted finger is nowhere
    EXPECT_EQ(Of("a"), (Strings{"a:enter"}));
}

TEST_F(EventSystemTest, AHoldFollowsItsOwnPressOnly) {
    const Vec2 p1{100, 100}, p2{900, 500};
    // No box is needed: a press on empty screen counts as a press that can be held.
    Down(p1, 1);
    PressHold hold;
    ASSERT_TRUE(hold.TakeNewest());
    Down(p2, 2);
    EXPECT_EQ(EventSystem::Get().NewestPress()->pointerId, 2);
    EXPECT_EQ(hold.PointerId(), 1) << "taken presses stay taken";
    MoveTo(p2 + Vec2{50, 0}, 2);
    MoveTo(p1 + Vec2{10, 20}, 1);
    EXPECT_TRUE(hold.Held());
    // Only finger 1's move counts, giving (110, 120). Finger 2 moved in the frame before without
    // affecting it.
    EXPECT_EQ(hold.Position(), p1 + Vec2(10, 20));
    Up(p2, 2);
    EXPECT_TRUE(hold.Held()) << "the other finger's release";
    // Lifted and down again within one frame: a new press, not the one held.
    Input::Get().PointerUp(p1, 1);
    Input::Get().PointerDown(p1, 1);
    h.Frames(1);
    // The pointer with id 1 is down again, as the next line shows, so a hold has to tell one press
    // from another and not just compare pointer ids.
    EXPECT_FALSE(hold.Held());
    EXPECT_TRUE(EventSystem::Get().FindPointer(1)->held);
    Up(p1, 1);
    EXPECT_FALSE(hold.TakeNewest()) << "nothing down";
    EXPECT_FALSE(hold.Held());
}

}  // namespace
}  // namespace stage::testing
