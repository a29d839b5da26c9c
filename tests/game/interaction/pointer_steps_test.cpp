// The steps and drag components that follow a finger, with several fingers: a second finger
// neither moves nor ends the first one's drag, nor takes or doubles it; a press and its
// release within one frame are both seen; a release away from the object ends its reading.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/interaction/drag_btn.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/item_carry.h"
#include "game/interaction/item_inventory.h"
#include "game/interaction/touch_readers.h"
#include "game/interaction/ui_drag.h"
#include "tests/game/interaction/pointer_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Runs the dragging components and two touch readers with fingers told apart by number, checking
// that a drag or a reading belongs to the finger that began it. DragCases is a table: each entry
// brings its scene, a way to start the drag with the first finger and a way to ask whether it is
// still going, so one test body covers them all. Two further tests put a press and its release
// into a single frame, and the last one follows a pointer out of the object it pressed.
constexpr int kFirst = 1;
constexpr int kSecond = 2;

// The using lines make the inherited Ctrl and h public, because the lambdas in the case tables
// reach them from outside the class. Each helper runs one frame after its pointer event, so an
// expectation right after it sees the effect.
class PointerStepsTest : public PointerFixture {
public:
    using PointerFixture::Ctrl;
    using PointerFixture::h;
    void Down(Vec3 world, int finger) {
        h.PointerDown(ScreenOf(world), finger);
        h.Frames(1);
    }
    void Move(Vec3 world, int finger) {
        h.PointerMove(ScreenOf(world), finger);
        h.Frames(1);
    }
    void Up(Vec3 world, int finger) {
        h.PointerUp(ScreenOf(world), finger);
        h.Frames(1);
    }
    // Gives null when the object is missing as well as when the component is. The reader test uses
    // this to find out which scene is loaded.
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = h.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// A thing 120 UI units wide at (-600, 0) with `components`, and `children` under it.
std::string Thing(const std::string& components, const std::string& children = "") {
    // The Image is followed by a comma, so `components` must hold at least one entry, while
    // `children` may be empty.
    return R"({"name": "Thing", "rect": {"pos": [-600, 0], "size": [120, 120]},
               "components": [{"type": "Image"}, )" +
           components + R"(], "children": [)" + children + "]}";
}

// A bare JSON member without commas around it, so the text it is pasted into has to supply them.
const char* kStartPing = R"("dragStartMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"})";

struct DragCase {
    const char* name;
    std::string objects;
    // Starts the drag with the first finger down at `at`, the thing's centre.
    std::function<void(PointerStepsTest&, Vec3 at)> start;
    std::function<bool(PointerStepsTest&)> dragging;
    // Stays 0 for cases whose scene sends no start message; the two FollowMouse cases expect
    // exactly 1.
    int startPings = 0;  // drag starts reported to Canvas/Ctrl
};

std::vector<DragCase> DragCases() {
    auto press = [](PointerStepsTest& t, Vec3 at) { t.Down(at, kFirst); };
    // The finger is already down when Play starts the step, so the step has to take up a held
    // finger instead of seeing a new press. The scenes used with it set AutoPlayFirst to false so
    // that the step does not begin earlier.
    auto pressThenPlay = [](PointerStepsTest& t, Vec3 at) {
        t.Down(at, kFirst);
        t.Get<UIInteractiveManager>("Canvas/Thing")->Play();
    };
    auto follow = [](PointerStepsTest& t) {
        return t.Get<FollowMouse>("Canvas/Thing/Drag")->IsDraging();
    };
    return {
        {"FollowMouse, ClickStart",
         Thing(
             R"({"type": "UIInteractiveManager"})",
             R"({"name": "Drag", "components": [{"type": "FollowMouse", "followStartType": "ClickStart", )" +
                 std::string(kStartPing) + "}]}"),
         press, follow, 1},
        {"FollowMouse, AutoStart",
         Thing(R"({"type": "UIInteractiveManager", "AutoPlayFirst": false})",
               R"({"name": "Drag", "components": [{"type": "FollowMouse", )" +
                   std::string(kStartPing) + "}]}"),
         pressThenPlay, follow, 1},
        {"ItemTrigger hand",
         Thing(
             R"({"type": "UIInteractiveManager", "AutoPlayFirst": false})",
             R"({"name": "Step", "components": [{"type": "ItemTrigger", "InteractiveItem": "Canvas/Thing",
                    "myTriggerCheck": {"checkPoint": "Canvas/Thing"}}]})"),
         pressThenPlay,
         [](PointerStepsTest& t) { return t.Get<ItemTrigger>("Canvas/Thing/Step")->IsActive(); }},
        {"ItemCarry2 hand",
         Thing(
             R"({"type": "ItemCarry2", "Hand": "Canvas/Thing", "followStartType": "ClickStart"})"),
         press, [](PointerStepsTest& t) { return t.Get<ItemCarry2>("Canvas/Thing")->IsActive(); }},
        {"UIDragAbility", Thing(R"({"type": "UIDragAbility"})"), press,
         [](PointerStepsTest& t) { return t.Get<UIDragAbility>("Canvas/Thing")->isDraging(); }},
        {"UIDragFSM following", Thing(R"({"type": "UIDragFSM"})"),
         [](PointerStepsTest& t, Vec3 at) {
             t.Down(at, kFirst);
             t.Get<UIDragFSM>("Canvas/Thing")->FollowMouseStart();
         },
         [](PointerStepsTest& t) { return t.Get<UIDragFSM>("Canvas/Thing")->followMouse; }},
        {"UIDragFSM dragged by the event system", Thing(R"({"type": "UIDragFSM"})"),
         [](PointerStepsTest& t, Vec3 at) {
             t.Down(at, kFirst);
             t.Move(at + Vec3{0.5f, 0, 0}, kFirst);  // past the drag threshold
         },
         [](PointerStepsTest& t) { return t.Get<UIDragFSM>("Canvas/Thing")->isDraging; }},
        {"DragBtn copy", Thing(R"({"type": "CanvasGroup"})"),
         [](PointerStepsTest& t, Vec3 at) {
             t.Down(at, kFirst);
             // The component is added after the press and its frame, so it never sees the press
             // itself and has to find the finger already down.
             t.h.Find("Canvas/Thing")->AddComponent<DragBtn>()->SetActive();
         },
         [](PointerStepsTest& t) {
             auto* b = t.Get<DragBtn>("Canvas/Thing");
             // A DragBtn that is no longer on the object counts as not following, so the check
             // after the release holds either way.
             return b && b->IsFollowing();
         }},
    };
}

TEST_F(PointerStepsTest, ASecondFingerNeitherMovesNorEndsNorTakesTheFirstFingersDrag) {
    for (const DragCase& c : DragCases()) {
        SCOPED_TRACE(c.name);
        // Each case loads its own scene, and with it a receiver whose count starts at 0. This is
        // why pings can be compared with startPings directly, without a reading taken beforehand.
        Load(c.objects);
        h.Frames(1);
        c.start(*this, Pos("Canvas/Thing"));
        ASSERT_TRUE(c.dragging(*this));
        const Vec3 a{-2, 1, 0}, b{-1, -1, 0}, away{4, -3, 0};
        Move(a, kFirst);
        EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Thing"), a), 0, 1e-3f) << "under the first finger";

        // The second finger presses the thing itself, a little off its centre, and leaves.
        Down(a + Vec3{0.2f, 0.2f, 0}, kSecond);
        // The way from (-2, 1) to (4, -3) is covered in quarters of (1.5, -1), the first ending at
        // (-0.5, 0). A thing that followed the wrong finger at any point would be away from `a`
        // afterwards.
        for (int i = 1; i <= 4; ++i) Move(a + (away - a) * (float(i) / 4), kSecond);
        EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Thing"), a), 0, 1e-3f)
            << "the second finger moved it";
        Up(away, kSecond);
        EXPECT_TRUE(c.dragging(*this)) << "the second finger's release ended the drag";
        EXPECT_EQ(Ctrl()->pings, c.startPings) << "the drag started again";

        Move(b, kFirst);
        EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Thing"), b), 0, 1e-3f) << "still the first finger's";
        Up(b, kFirst);
        EXPECT_FALSE(c.dragging(*this)) << "the first finger's release is seen in its frame";
    }
}

TEST_F(PointerStepsTest, ASecondFingerOnAnotherDraggableDragsThatOneOnly) {
    Load(Thing(R"({"type": "UIDragFSM"})") +
         R"(, {"name": "Other", "rect": {"pos": [600, 0], "size": [120, 120]},
               "components": [{"type": "Image"}, {"type": "UIDragFSM"}]})");
    h.Frames(1);
    const Vec3 thing = Pos("Canvas/Thing"), other = Pos("Canvas/Other");
    Down(thing, kFirst);
    Down(other, kSecond);
    // The two fingers move in opposite directions, so a drag that listened to the wrong one would
    // end up in a clearly different place.
    Move(thing + Vec3{0, 2, 0}, kFirst);
    Move(other + Vec3{0, -2, 0}, kSecond);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Thing"), thing + Vec3{0, 2, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Other"), other + Vec3{0, -2, 0}), 0, 1e-3f);
    Up(other + Vec3{0, -2, 0}, kSecond);
    EXPECT_FALSE(Get<UIDragFSM>("Canvas/Other")->isDraging);
    EXPECT_TRUE(Get<UIDragFSM>("Canvas/Thing")->isDraging) << "each finger ends its own drag";
    Up(thing + Vec3{0, 2, 0}, kFirst);
    EXPECT_FALSE(Get<UIDragFSM>("Canvas/Thing")->isDraging);
}

TEST_F(PointerStepsTest, APressAndItsReleaseWithinOneFrameAreBothSeenInThatFrame) {
    // A drag on a press: started and ended.
    Load(Thing(
        R"({"type": "UIInteractiveManager"})",
        R"({"name": "Drag", "components": [{"type": "FollowMouse", "followStartType": "ClickStart", )" +
            std::string(kStartPing) +
            R"(, "dragEndMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong"}}]})"));
    h.Frames(1);
    auto* drag = Get<FollowMouse>("Canvas/Thing/Drag");
    // The harness is called directly because Down and Up each run a frame. Here both events are
    // queued before the single frame below, which has to handle them in order.
    h.PointerDown(ScreenOf(Pos("Canvas/Thing")), kFirst);
    h.PointerUp(ScreenOf(Pos("Canvas/Thing")), kFirst);
    h.Frames(1);
    EXPECT_EQ(Ctrl()->pings, 1) << "the press started the drag";
    EXPECT_EQ(Ctrl()->pongs, 1) << "and its release ended it, in the same frame";
    EXPECT_FALSE(drag->IsDraging());
    EXPECT_FALSE(drag->Enabled()) << "the release cancelled the step";
}

TEST_F(PointerStepsTest, AHandGameStartedByAQuickTapEndsInTheSameFrame) {
    Load(
        R"({"name": "Switch", "rect": {"pos": [600, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIInteractiveManager"}],
             "children": [{"name": "Start", "components": [{"type": "DragBtnSwitch", "InteractiveItem": "Canvas/Switch",
                            "manager": "Canvas/Thing"}]}]},)" +
        Thing(
            R"({"type": "UIInteractiveManager", "AutoPlayFirst": false})",
            R"({"name": "Step", "components": [{"type": "ItemTrigger", "InteractiveItem": "Canvas/Thing",
                    "myTriggerCheck": {"checkPoint": "Canvas/Thing"}}]},
                  {"name": "After", "components": [{"type": "ProbeStep"}]})"));
    h.Frames(1);
    const Vec3 at = Pos("Canvas/Switch");
    h.PointerDown(ScreenOf(at), kFirst);
    h.PointerUp(ScreenOf(at), kFirst);
    h.Frames(1);
    EXPECT_EQ(Count("After:on"), 1) << "the hand step saw the release and handed on";
    // The hand began at x = -6 and the switch is at x = 6, so it must have jumped to the finger
    // before the release in the same frame ended its step.
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Thing"), at), 0, 1e-3f) << "after going to the finger";
}

struct ReaderCase {
    const char* name;
    std::string objects;
    // A world position, at a hundredth of the scene's UI units: the knob at (0, -200) is pressed
    // at (0, -2).
    Vec3 press;
    // Reports of the reader so far.
    std::function<int(PointerStepsTest&)> reports;
};

TEST_F(PointerStepsTest, AReleaseAwayFromTheObjectEndsItsReading) {
    int touches = 0;
    const ReaderCase cases[] = {
        {"knob",
         R"({"name": "Dial", "rect": {"size": [20, 20]}},
            {"name": "Knob", "rect": {"pos": [0, -200], "size": [80, 80]},
             "components": [{"type": "Image"}, {"type": "RotateBtn", "Center": "Canvas/Dial",
               "onValueChanged": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}]})",
         {0, -2, 0},
         [](PointerStepsTest& t) { return t.Ctrl()->pings; }},
        {"touch area",
         R"({"name": "Pad", "rect": {"size": [400, 400]},
             "components": [{"type": "Image"}, {"type": "TouchAreaBase"}]})",
         {0, 0, 0},
         [&touches](PointerStepsTest&) { return touches; }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.objects);
        h.Frames(1);
        // Only the second scene has a pad, so this does nothing for the knob, which reports
        // through Canvas/Ctrl instead.
        if (auto* pad = Get<TouchAreaBase>("Canvas/Pad"))
            pad->OnTouch.AddListener([&touches](Vec3) { ++touches; });
        for (int finger : {0, kFirst}) {
            SCOPED_TRACE(finger == 0 ? "mouse" : "finger");
            if (auto* knob = Get<RotateBtn>("Canvas/Knob")) knob->ResetPos();
            Down(c.press, finger);
            // The pad reaches 2 world units from its centre and the knob 0.4, so (5, 3) is outside
            // both. The reading must go on there as long as the pointer is held.
            Move({5, 3, 0}, finger);  // well outside the object
            // Later reports are compared with this reading instead of a fixed number, because the
            // counts add up over both passes of the finger loop.
            const int before = c.reports(*this);
            EXPECT_GT(before, 0) << "read while held outside";
            Up({5, 3, 0}, finger);
            Down({-5, 3, 0}, kSecond);  // another finger elsewhere changes nothing
            Move({-6, 2, 0}, kSecond);
            Up({-6, 2, 0}, kSecond);
            // A mouse still has a position with no button held, so its movement must not be taken
            // for a continued drag. A lifted finger has no such movement, hence the condition.
            if (finger == 0) Move({-3, -3, 0}, 0);  // the mouse goes on moving, unpressed
            EXPECT_EQ(c.reports(*this), before) << "read after its release";
        }
    }
}

}  // namespace
