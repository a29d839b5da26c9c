/*
 * Checks which enter, stay and exit calls trigger colliders cause, in what order, and what happens
 * when a handler or an outside change removes a collider. The log component on each box appends
 * lines to one shared list, and Take hands that list over and empties it, so a comparison covers
 * just the stretch since the one before. Enter and stay come from the physics pass of a frame,
 * while switching a collider off between frames sends its exits at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/physics2d_world.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// One list for the whole process, so the lines of both sides land in it in the order of the calls.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Records "Self enter Other" and may act on each call.
class TriggerLog : public Component, public TriggerHandler2D {
    STAGE_COMPONENT(TriggerLog, Component)
public:
    // Optional hooks, run after the line is recorded, so a hook that throws or destroys objects
    // still leaves its call in the list.
    std::function<void(Collider2D*)> onEnter, onExit;

    void OnTriggerEnter2D(Collider2D* other) override {
        Heard().push_back(Name() + " enter " + other->Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        Heard().push_back(Name() + " stay " + other->Name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        Heard().push_back(Name() + " exit " + other->Name());
        if (onExit) onExit(other);
    }
};

STAGE_REGISTER(TriggerLog) {}

using Lines = std::vector<std::string>;

class TriggersTest : public ::testing::Test {
protected:
    // The list outlives a test, so lines from an earlier one have to be dropped first.
    void SetUp() override { Heard().clear(); }

    // An object at x with a box collider of the given width and a TriggerLog.
    static BoxCollider2D* Box(const std::string& name, float x, float width, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetLocalPosition({x, 0, 0});
        auto* b = o->AddComponent<BoxCollider2D>();
        // Boxes are 1 high and stay at y = 0, so x and width alone decide what overlaps.
        b->size = {width, 1};
        b->isTrigger = trigger;
        o->AddComponent<TriggerLog>();
        return b;
    }
    static void MoveTo(Component* c, float x) { c->GetTransform()->SetLocalPosition({x, 0, 0}); }
    // What was heard since the last call.
    static Lines Take() { return std::exchange(Heard(), {}); }

    Harness h;
};

TEST_F(TriggersTest, MovingThroughATriggerGivesEnterStayAndExitToBothSides) {
    Box("Can", 0, 2, true);
    BoxCollider2D* piece = Box("Piece", -5, 1, false);
    h.Frames(1);
    EXPECT_EQ(Take(), Lines{});
    // Piece is 1 wide and ends at x = -1, just where Can begins.
    MoveTo(piece, -1.5f);  // edges meet: that counts
    h.Frames(1);
    // The side earlier in the hierarchy hears first, and the frame that reports an enter reports
    // no stay.
    EXPECT_EQ(Take(), (Lines{"Can enter Piece", "Piece enter Can"}));
    MoveTo(piece, -0.5f);
    // Each frame gives one stay to either side, so two frames make four lines.
    h.Frames(2);
    EXPECT_EQ(Take(),
              (Lines{"Can stay Piece", "Piece stay Can", "Can stay Piece", "Piece stay Can"}));
    MoveTo(piece, 5);
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Can exit Piece", "Piece exit Can"}));
    h.Frames(1);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggersTest, HoppingBetweenTriggersExitsBeforeItEnters) {
    Box("Left", -2, 2, true);
    Box("Right", 2, 2, true);
    BoxCollider2D* piece = Box("Piece", -2, 1, true);  // trigger against triggers: reported once
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Left enter Piece", "Piece enter Left"}));
    // The piece leaves one trigger and lands in the other with no frame in between, so one pass
    // finds both changes and sends the exits first.
    MoveTo(piece, 2);
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Left exit Piece", "Piece exit Left", "Right enter Piece",
                             "Piece enter Right"}));
}

TEST_F(TriggersTest, PairsWithoutATriggerOrOnOneObjectAreNotReported) {
    BoxCollider2D* a = Box("A", 0, 2, false);
    BoxCollider2D* b = Box("B", 0.5f, 2, false);
    auto* own = a->GetGameObject()->AddComponent<CircleCollider2D>();  // inside A's box only
    own->isTrigger = true;
    own->radius = 0.1f;
    // The circle covers x from -0.9 to -0.7, inside A (-1 to 1) and clear of B, which starts at
    // -0.5. The sole overlap with a trigger is thus within one object.
    own->offset = {-0.8f, 0};
    h.Frames(2);
    // A and B do overlap; the pair is silent because neither is a trigger.
    EXPECT_TRUE(a->IsTouching(b));
    EXPECT_EQ(Take(), Lines{});
    b->isTrigger = true;  // switching the flag starts the pair
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    b->isTrigger = false;
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
}

TEST_F(TriggersTest, EventsOfOneFrameFollowTheHierarchy) {
    BoxCollider2D* p1 = Box("P1", 9, 1, false);
    BoxCollider2D* p2 = Box("P2", 9, 1, false);
    BoxCollider2D* p3 = Box("P3", 9, 1, false);
    Box("Can", 0, 2, true);
    p3->GetGameObject()->SetAsFirstSibling();
    // The three pieces overlap each other at x = 9, but none is a trigger, so this frame records
    // nothing.
    h.Frames(1);
    // Moved in an order that matches neither creation nor hierarchy, to show that the hierarchy
    // decides.
    for (BoxCollider2D* p : {p2, p1, p3}) MoveTo(p, 0);
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"P3 enter Can", "Can enter P3", "P1 enter Can", "Can enter P1",
                             "P2 enter Can", "Can enter P2"}));
}

TEST_F(TriggersTest, SwitchingAColliderOffEndsItsPairsAtOnce) {
    struct Case {
        const char* how;
        std::function<void(BoxCollider2D*)> act;
        bool needsFrame;  // Destroy waits for the end of the frame (after that frame's pass)
        Lines expected;   // the leaving side hears only while its object is active
    };
    const std::vector<Case> cases = {
        {"disable the collider",
         [](BoxCollider2D* c) { c->SetEnabled(false); },
         false,
         {"Can exit Piece", "Piece exit Can"}},
        {"deactivate the object",
         [](BoxCollider2D* c) { c->GetGameObject()->SetActive(false); },
         false,
         {"Can exit Piece"}},
        {"destroy the object",
         [](BoxCollider2D* c) { Destroy(c->GetGameObject()); },
         true,
         {"Can stay Piece", "Piece stay Can", "Can exit Piece"}},
        {"destroy the object at once",
         [](BoxCollider2D* c) { DestroyImmediate(c->GetGameObject()); },
         false,
         {"Can exit Piece"}},
        {"destroy the collider only",
         [](BoxCollider2D* c) { DestroyImmediate(c); },
         false,
         {"Can exit Piece", "Piece exit Can"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the action may destroy the piece.
        BoxCollider2D* can = Box("Can", 0, 2, true);
        BoxCollider2D* piece = Box("Piece", 0, 1, false);
        h.Frames(1);
        Take();
        c.act(piece);
        if (c.needsFrame) {
            // Destroy by itself has sent nothing yet; the pair ends within the next frame.
            EXPECT_EQ(Take(), Lines{}) << c.how;
            h.Frames(1);
        }
        // For Destroy, the frame's pass still reports a stay to both sides before the object goes
        // and Can hears the exit.
        EXPECT_EQ(Take(), c.expected) << c.how;
        // Further frames would reveal a pair left behind or an exit sent twice.
        h.Frames(2);
        EXPECT_EQ(Take(), Lines{}) << c.how << ": nothing more";
        DestroyImmediate(can->GetGameObject());
        // Looked up by name, because the piece pointer may no longer be valid after the action.
        if (GameObject* left = FindObject("Piece")) DestroyImmediate(left);
    }

    // Switched back on, the pair starts again.
    Box("Can", 0, 2, true);
    BoxCollider2D* piece = Box("Piece", 0, 1, false);
    h.Frames(1);
    piece->SetEnabled(false);
    // Discards the first enter and the exit, so the comparison sees just the restart.
    Take();
    piece->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Can enter Piece", "Piece enter Can"}));
}

TEST_F(TriggersTest, HandlersMayDestroyWhatArrives) {
    BoxCollider2D* can = Box("Can", 0, 2, true);
    Box("Piece", 0, 1, false);
    Box("Other", 0.2f, 1, false);
    can->GetComponent<TriggerLog>()->onEnter = [](Collider2D* other) {
        // Destroys the arriving object while other enter calls of the same pass are still to come.
        DestroyImmediate(other->GetGameObject());
    };
    h.Frames(1);
    // Each piece still hears the enter that was collected for it, then the exit.
    EXPECT_EQ(Take(),
              (Lines{"Can enter Piece", "Can enter Other", "Can exit Piece", "Can exit Other"}));
    EXPECT_EQ(FindObject("Piece"), nullptr);
    EXPECT_EQ(FindObject("Other"), nullptr);
    h.Frames(2);
    EXPECT_EQ(Take(), Lines{});
    // Can's collider is the one left, so the destroyed ones are out of the world as well.
    EXPECT_EQ(Physics2DWorld::Get().ColliderCount(), 1u);
}

TEST_F(TriggersTest, HandlerSwitchingTheOtherSideOffKeepsEachSideConsistent) {
    BoxCollider2D* can = Box("Can", 0, 2, true);
    BoxCollider2D* piece = Box("Piece", 0, 1, false);
    // Switches the collider off between the two enter calls of its own pair.
    can->GetComponent<TriggerLog>()->onEnter = [](Collider2D* other) { other->SetEnabled(false); };
    h.Frames(1);
    // Piece's object stays active, so it still hears its enter, and both exits follow after both
    // enters.
    EXPECT_EQ(Take(),
              (Lines{"Can enter Piece", "Piece enter Can", "Can exit Piece", "Piece exit Can"}));
    EXPECT_FALSE(piece->Enabled());
    h.Frames(1);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggersTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    BoxCollider2D* can = Box("Can", 0, 2, true);
    Box("Piece", 0, 1, false);
    can->GetComponent<TriggerLog>()->onEnter = [](Collider2D*) {
        throw std::runtime_error("boom");
    };
    h.Frames(1);
    // Can's line was recorded before the throw, and the exception doesn't keep Piece from being
    // called.
    EXPECT_EQ(Take(), (Lines{"Can enter Piece", "Piece enter Can"}));
    // The log names the callback, the object, the component type and the exception's text.
    EXPECT_EQ(Log::Count("OnTriggerEnter2D failed on 'Can' (TriggerLog): boom"), 1);
}

TEST_F(TriggersTest, DisabledHandlersOnActiveObjectsStillHear) {
    BoxCollider2D* can = Box("Can", 0, 2, true);
    Box("Piece", 0, 1, false);
    // The enabled flag of the listening component doesn't stop trigger calls; deactivating its
    // object does, as the switching-off cases show.
    can->GetComponent<TriggerLog>()->SetEnabled(false);
    h.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Can enter Piece", "Piece enter Can"}));
}

}  // namespace
