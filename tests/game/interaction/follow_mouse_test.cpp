// The drag step: starting, following, releasing, distance arrival, trigger hits with their
// progress, the evaluation threshold, the drawing order while held and the screen's edge.
#include "game/interaction/follow_mouse.h"

#include <gtest/gtest.h>

#include "game/interaction/guide.h"
#include "game/interaction/trigger_activation.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/input/input.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/sequence_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

class FollowMouseTest : public SequenceFixture {
protected:
    // A draggable "Game" (with its own canvas) whose first step is a FollowMouse with the
    // fields `drag`, then probes A and B; a basket 200 wide and a face with an activation.
    void LoadDrag(const std::string& drag, const std::string& gamePos = "[-600, 0]") {
        // `drag` comes right after the type and a comma, so it cannot be empty. m and f are set
        // here only; a test that loads its own scene has to look its objects up by path.
        Load(
            R"({"name": "Basket", "rect": {"pos": [500, 0], "size": [200, 200]}, "components": [{"type": "Image"}]},
                {"name": "Face", "rect": {"pos": [0, 300], "size": [300, 200]},
                 "components": [{"type": "Image"}, {"type": "BoxCollider2D"}, {"type": "TriggerActivation"}]},
                {"name": "Game", "rect": {"pos": )" +
            gamePos + R"(, "size": [120, 120]},
                 "components": [{"type": "Image"}, {"type": "Canvas"}, {"type": "UIInteractiveManager"}],
                 "children": [{"name": "Drag", "components": [{"type": "FollowMouse", )" +
            drag + R"(}]},
                              {"name": "A", "components": [{"type": "ProbeStep"}]},
                              {"name": "B", "components": [{"type": "ProbeStep"}]}]})");
        h.Frames(1);
        m = Manager("Canvas/Game");
        f = h.Find("Canvas/Game/Drag")->GetComponent<FollowMouse>();
    }
    Vec3 Pos(const std::string& path) { return h.Find(path)->GetTransform()->Position(); }
    static Vec2 ScreenOf(Vec3 world) { return Screen::WorldToScreenPoint(world); }
    void Press(Vec3 world) {
        h.PointerDown(ScreenOf(world));
        h.Frames(1);
    }
    void MoveTo(Vec3 world) {
        h.PointerMove(ScreenOf(world));
        h.Frames(1);
    }
    // A release is seen in the frame it comes in.
    void Release() {
        h.PointerUp(Input::MousePosition());
        h.Frames(1);
    }
    // Moves from where the pointer is to `world` in `frames` frames.
    void Glide(Vec3 world, int frames) {
        // Starts at the pointer, not at the dragged thing, and lands on `world` in the last frame.
        // Each step is one frame, so `frames` also sets how far apart the points are that the drag
        // step gets to see: 11 units in 8 frames is 1.375 a step.
        Vec3 from = Screen::ScreenToWorldPoint(Input::MousePosition());
        for (int i = 1; i <= frames; ++i)
            MoveTo(from + (world - from) * (float(i) / float(frames)));
    }

    UIInteractiveManager* m = nullptr;
    FollowMouse* f = nullptr;
};

TEST_F(FollowMouseTest, AutoStartWithoutAFingerIsReleasedAtOnce) {
    LoadDrag(R"("cancelMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong"})");
    // No followStartType is given, so the step starts by itself, and the single frame run by
    // LoadDrag is enough for it to find no finger and cancel.
    EXPECT_FALSE(f->Enabled()) << "released on its first frame";
    EXPECT_EQ(Ctrl()->pongs, 1);
    EXPECT_EQ(m->CurrentIndex(), 0) << "cancelling does not advance";
    // A second of further frames, in which the cancel message must not repeat.
    h.Seconds(1);
    EXPECT_EQ(Ctrl()->pongs, 1);
}

TEST_F(FollowMouseTest, ClickStartDragArrivesStrictlyInsideTheDistanceGlidesAndAdvances) {
    LoadDrag(
        R"("followStartType": "ClickStart", "targetPosGO": "Canvas/Basket", "actionWaitTime": 0.5,
               "actionMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"})");
    // targetDistance is not in the scene, so it comes from the target: 200 canvas units at 100 to
    // a world unit.
    EXPECT_FLOAT_EQ(f->targetDistance, 2) << "the basket's width in world units";
    EXPECT_TRUE(f->Enabled());
    const Vec3 basket = Pos("Canvas/Basket");
    Press(Pos("Canvas/Game"));
    EXPECT_TRUE(f->IsDraging());
    EXPECT_EQ(Played("doudou"), 1);
    Glide(basket - Vec3{2.0f, 0, 0}, 10);  // exactly the distance: not yet
    EXPECT_FALSE(f->InAction());
    EXPECT_NEAR(Pos("Canvas/Game").x, basket.x - 2, 1e-3f) << "under the finger";
    // The distance is the root of 1.7 * 1.7 + 0.3 * 0.3, about 1.73, so inside the 2. The point is
    // also about 0.42 from the last one, enough of a move to be evaluated.
    MoveTo(basket - Vec3{1.7f, 0.3f, 0});
    EXPECT_TRUE(f->InAction());
    EXPECT_EQ(Ctrl()->pings, 1);
    MoveTo(basket + Vec3{0, 3, 0});  // following is paused
    // The first half second covers the glide but not the 0.5 s of actionWaitTime that starts after
    // it; the second one covers the rest.
    h.Seconds(0.5f);
    EXPECT_NEAR(Pos("Canvas/Game").x, basket.x, 1e-3f) << "glided onto the basket";
    EXPECT_EQ(m->CurrentIndex(), 0) << "waits actionWaitTime after the glide";
    h.Seconds(0.5f);
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_FALSE(f->Enabled());
}

TEST_F(FollowMouseTest, AutoStartPutsTheThingUnderAFingerThatIsDown) {
    Load(R"({"name": "Game", "rect": {"pos": [-600, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIInteractiveManager", "AutoPlayFirst": false}],
             "children": [{"name": "Drag", "components": [{"type": "FollowMouse"}]}]})");
    h.Frames(1);
    const Vec3 finger{3, -2, 0};
    // AutoPlayFirst is off so that the finger can be down before the step starts. Play is followed
    // by no frame, so the jump from x = -6 to 3 has to happen inside it.
    h.PointerDown(Screen::WorldToScreenPoint(finger));
    h.Frames(1);
    Manager("Canvas/Game")->Play();
    EXPECT_NEAR(h.Find("Canvas/Game")->GetTransform()->Position().x, 3, 1e-3f)
        << "at once, on enabling";
    EXPECT_EQ(Played("doudou"), 1);
    h.PointerMove(Screen::WorldToScreenPoint(finger + Vec3{1, 1, 0}));
    h.Frames(1);
    EXPECT_NEAR(h.Find("Canvas/Game")->GetTransform()->Position().y, -1, 1e-3f) << "and follows it";
    EXPECT_TRUE(h.Find("Canvas/Game/Drag")->GetComponent<FollowMouse>()->IsDraging());
}

TEST_F(FollowMouseTest, PressShowsTheGuideAtTheTargetAndTheDragEffectWhileDragging) {
    Load(R"({"name": "Basket", "rect": {"pos": [500, 0], "size": [200, 200]}},
            {"name": "Trail", "active": false, "rect": {"size": [10, 10]}},
            {"name": "Game", "rect": {"pos": [-600, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIInteractiveManager"}],
             "children": [{"name": "Drag", "components": [{"type": "FollowMouse", "followStartType": "ClickStart",
               "targetPosGO": "Canvas/Basket", "dragEffect": "Canvas/Trail", "NotCancel": true}]}]})",
         R"(, {"template": "Templates/Guide"})");
    h.Frames(1);
    Guide* g = Guide::Instance();
    ASSERT_NE(g, nullptr);
    Press(Pos("Canvas/Game"));
    EXPECT_TRUE(h.Find("Canvas/Trail")->ActiveSelf());
    EXPECT_FALSE(g->hand->GetGameObject()->ActiveSelf()) << "the guide waits 0.1 s";
    h.Seconds(0.12f);
    EXPECT_TRUE(g->hand->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(g->hand->Position().x, Pos("Canvas/Basket").x, 1e-3f);
    // NotCancel keeps the step enabled, so the trail has to go because the drag ended, not because
    // the step did.
    Release();
    EXPECT_FALSE(h.Find("Canvas/Trail")->ActiveSelf());
}

// The last evaluated point starts as (0, 0, 0), and a new one must lie more than 0.2 away. The
// target is at the origin with distance 1, so every point used here would arrive if evaluated.
// (0.15, 0.1) is 0.18 out and (0.1, -0.1) is 0.14 out. These two are 0.206 apart, so measuring
// from the previous position would have let the second through. (0.25, 0) passes.
TEST_F(FollowMouseTest, FirstEvaluationNeedsMoreThanPointTwoFromTheOrigin) {
    LoadDrag(
        R"("followStartType": "ClickStart", "targetPosGO": "Canvas/Ctrl", "targetDistance": 1)",
        "[0, 0]");
    const Vec3 origin = Pos("Canvas/Ctrl");
    ASSERT_NEAR(origin.x, 0, 1e-4f) << "the receiver sits at the world origin";
    Press(Vec3{0.05f, 0, 0});
    MoveTo(Vec3{0.15f, 0.1f, 0});
    MoveTo(Vec3{0.1f, -0.1f, 0});
    EXPECT_FALSE(f->InAction()) << "within 0.2 of (0, 0, 0): never evaluated";
    MoveTo(Vec3{0.25f, 0, 0});
    EXPECT_TRUE(f->InAction());
}

TEST_F(FollowMouseTest, OneTimeDestroyArrivalAdvancesOnce) {
    LoadDrag(
        R"("followStartType": "ClickStart", "targetPosGO": "Canvas/Basket", "actionOneTimeDestory": true)");
    Press(Pos("Canvas/Game"));
    // From x = -6 to 5 in 8 steps of 1.375: the seventh is the first one nearer than 2.
    Glide(Pos("Canvas/Basket"), 8);
    EXPECT_EQ(m->CurrentIndex(), 1) << "at once";
    // The thing is hidden by its alpha and not destroyed. The scene text gives Game no
    // CanvasGroup, so the group was added on the way.
    EXPECT_EQ(h.Find("Canvas/Game")->GetComponent<CanvasGroup>()->alpha, 0);
    Release();
    // Lets the glide end. B follows A, so a second advance would show as index 2.
    h.Seconds(1);
    EXPECT_EQ(m->CurrentIndex(), 1) << "the finished glide does not advance again";
}

// Ten messages take the progress to 1, and the step advances on reaching it. Messages come at most
// ten a second, so the nine gaps of 0.1 s make at least 0.9 s from the first to the tenth.
TEST_F(FollowMouseTest, RubbingATriggerAdvancesOnTheTenthProgressMessage) {
    LoadDrag(R"("followStartType": "ClickStart", "isTriggerCheck": true, "useTriggerValue": true,
               "targetTriggers": ["Canvas/Face"], "triggerSound": "doudou",
               "InTriggerMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"},
               "OutTriggerMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong"})");
    const Vec3 face = Pos("Canvas/Face");
    Press(Pos("Canvas/Game"));
    Glide(face, 6);
    int firstFrame = -1, frames = 0;
    // The face is 3 units wide, so 0.5 to either side stays on it, and each move is well past the
    // 0.2 needed for an evaluation. The limit of 200 frames ends the loop should the step not
    // advance.
    while (m->CurrentIndex() == 0 && frames < 200) {
        MoveTo(face + Vec3{(frames % 2) ? 0.5f : -0.5f, 0, 0});  // 1 unit per frame
        ++frames;
        if (firstFrame < 0 && Ctrl()->pings > 0) firstFrame = frames;
        if (m->CurrentIndex() == 0) {
            EXPECT_LT(Ctrl()->pings, 10);
        }
    }
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_EQ(Ctrl()->pings, 10);
    EXPECT_GE(float(frames - firstFrame) / 60.0f, 0.9f - 1e-3f)
        << "ten messages at most 10 a second";
    EXPECT_GE(f->TriggerValue(), 1);
    // The first four points of the glide lie off the face: the fourth is (-2, 2), and the face
    // begins at x = -1.5.
    EXPECT_GT(Ctrl()->pongs, 0) << "the glide there crossed empty space";

    Release();
    m->Play();  // played again: the kept progress advances at the first message
    Press(Pos("Canvas/Game"));
    Glide(face, 4);
    MoveTo(face + Vec3{0.5f, 0, 0});
    // The progress is kept when the step is left, so one message, the eleventh, finishes it again;
    // the rest of the glide and the last move add none.
    EXPECT_EQ(Ctrl()->pings, 11);
    EXPECT_EQ(m->CurrentIndex(), 1);
}

TEST_F(FollowMouseTest, OutMessageOnEveryEvaluationWithoutATarget) {
    LoadDrag(R"("followStartType": "ClickStart", "isTriggerCheck": true,
               "OutTriggerMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong"})");
    Press(Pos("Canvas/Game"));
    const Vec3 start = Pos("Canvas/Game");
    // The grab at x = -6 counts because it is far from the origin, where measuring starts. After
    // that each move of 0.3 beats the 0.2, while the last one, from 1.5 to 1.6, is too short.
    for (int i = 1; i <= 5; ++i) MoveTo(start + Vec3{0.3f * float(i), 0, 0});
    MoveTo(start + Vec3{1.6f, 0, 0});  // 0.1 further: not evaluated
    EXPECT_EQ(Ctrl()->pongs, 6) << "the grab itself and five moves of 0.3";
}

TEST_F(FollowMouseTest, WaitAfterATriggerHitHoldsTheThingInPlace) {
    LoadDrag(
        R"("followStartType": "ClickStart", "isTriggerCheck": true, "InTriggerWaitTime": 0.5)");
    const Vec3 face = Pos("Canvas/Face");
    Press(Pos("Canvas/Game"));
    // The glide meets the face by the fifth of its six points, so `held` below is where the thing
    // stopped and not where the finger is.
    Glide(face, 6);
    ASSERT_TRUE(f->InAction());
    const Vec3 held = Pos("Canvas/Game");
    MoveTo(face + Vec3{3, 2, 0});
    h.Seconds(0.3f);
    EXPECT_EQ(Pos("Canvas/Game"), held) << "paused where it hit";
    // Together with the 0.3 s before, this passes the 0.5 s of InTriggerWaitTime.
    h.Seconds(0.3f);
    EXPECT_FALSE(f->InAction());
    MoveTo(face + Vec3{3, 2.5f, 0});
    EXPECT_NEAR(Pos("Canvas/Game").x, face.x + 3, 1e-3f) << "following again";
}

TEST_F(FollowMouseTest, HeldThingDrawsOnTopUntilAFifthOfASecondAfterRelease) {
    LoadDrag(R"("followStartType": "ClickStart", "NotCancel": true)");
    auto* canvas = h.Find("Canvas/Game")->GetComponent<Canvas>();
    Press(Pos("Canvas/Game"));
    MoveTo(Pos("Canvas/Game") + Vec3{1, 0, 0});
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, FollowMouse::kDragSortingOrder);
    Release();
    EXPECT_FALSE(f->IsDraging());
    EXPECT_TRUE(f->Enabled()) << "NotCancel keeps the step";
    // 0.15 s is short of the 0.2 s before the reset; 0.25 s in all is past it.
    h.Seconds(0.15f);
    EXPECT_TRUE(canvas->overrideSorting);
    h.Seconds(0.1f);
    EXPECT_FALSE(canvas->overrideSorting);

    Press(Pos("Canvas/Game"));  // grabbed again, then released and held again at once
    Release();
    Press(Pos("Canvas/Game"));
    // Twice the 0.2 s: the reset left over from the release in between would have come by now.
    h.Seconds(0.4f);
    EXPECT_TRUE(canvas->overrideSorting) << "a held drag cancels the pending reset";
}

TEST_F(FollowMouseTest, ClickStartReleasedWithoutNotCancelCannotBeGrabbedAgain) {
    LoadDrag(R"("followStartType": "ClickStart", "positionResetWhenUntouch": true,
               "cancelMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong"},
               "dragEndMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"})");
    EXPECT_EQ(Ctrl()->pings, 0) << "no drag has ended yet";
    Press(Pos("Canvas/Game"));
    MoveTo(Pos("Canvas/Game") + Vec3{1, 1, 0});
    Release();
    EXPECT_EQ(Ctrl()->pongs, 1);
    EXPECT_EQ(Ctrl()->pings, 1) << "one drag, one end";
    EXPECT_FALSE(f->Enabled());
    // The reset goes to local zero, not to the authored (-600, 0).
    EXPECT_EQ(h.Find("Canvas/Game")->GetTransform()->LocalPosition(), (Vec3{0, 0, 0}));
    Press(Pos("Canvas/Game"));
    EXPECT_FALSE(f->IsDraging());
    Release();
    // Cancelling disabled the step, so the press just before was ignored. Play enables it again
    // and a drag can start.
    m->Play();
    Press(Pos("Canvas/Game"));
    EXPECT_TRUE(f->IsDraging()) << "after playing it again";
}

}  // namespace

namespace {

TEST_F(FollowMouseTest, HitsAfterTheStepWasLeftActivateNothing) {
    // Two drop targets on one spot; arriving on the top one ends the step.
    Load(R"({"name": "Under", "rect": {"pos": [0, 300], "size": [300, 200]},
             "components": [{"type": "BoxCollider2D"}, {"type": "TriggerActivation",
               "OnTrigger": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Pong"}]}]},
            {"name": "Top", "rect": {"pos": [0, 300], "size": [300, 200]},
             "components": [{"type": "BoxCollider2D"}, {"type": "TriggerActivation",
               "OnTrigger": [{"target": "Canvas/Game", "component": "UIInteractiveManager", "method": "PlayNext"}]}]},
            {"name": "Game", "rect": {"pos": [-600, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIInteractiveManager"}],
             "children": [{"name": "Drag", "components": [{"type": "FollowMouse", "followStartType": "ClickStart",
                                                         "isTriggerCheck": true}]},
                          {"name": "A", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    Press(Pos("Canvas/Game"));
    // One jump from outside onto the shared spot, so both colliders are found in the same
    // evaluation. Top's trigger plays the next step while Under is still waiting its turn, and the
    // hits left over must then be dropped.
    MoveTo(Pos("Canvas/Top"));
    EXPECT_EQ(Manager("Canvas/Game")->CurrentIndex(), 1);
    EXPECT_EQ(Ctrl()->pongs, 0) << "the target below was not activated by a step already left";
}

}  // namespace

namespace {

// The action message itself moves the sequence on; the glide that follows must not again.
TEST_F(FollowMouseTest, AnArrivalWhoseMessageMovesTheSequenceOnAdvancesOnce) {
    // PlayNext, sent on arrival, has already moved on to A. B stands behind it, so an advance by
    // the glide's end would show as index 2.
    LoadDrag(R"("followStartType": "ClickStart", "targetPosGO": "Canvas/Basket",
               "actionMessage": {"TargetGO": "Canvas/Game", "MessageName": "PlayNext"})");
    Press(Pos("Canvas/Game"));
    Glide(Pos("Canvas/Basket"), 8);
    EXPECT_EQ(m->CurrentIndex(), 1) << "the message advanced";
    Release();
    h.Seconds(1);
    EXPECT_EQ(m->CurrentIndex(), 1) << "the glide's end is not a second step";
    EXPECT_TRUE(h.Find("Canvas/Game/A")->GetComponent<ProbeStep>()->Enabled());
}

TEST_F(FollowMouseTest, ARubbingTargetListedWithoutAColliderGetsOneAndIsHit) {
    Load(R"({"name": "Cloth", "rect": {"pos": [0, 300], "size": [300, 200]},
             "components": [{"type": "Image"}, {"type": "TriggerActivation",
               "OnTrigger": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}]},
            {"name": "Game", "rect": {"pos": [-600, 0], "size": [120, 120]},
             "components": [{"type": "Image"}, {"type": "UIInteractiveManager"}],
             "children": [{"name": "Drag", "components": [{"type": "FollowMouse", "followStartType": "ClickStart",
                                                         "isTriggerCheck": true, "targetTriggers": ["Canvas/Cloth"]}]},
                          {"name": "A", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    // Cloth has no collider in the scene; being listed in targetTriggers is enough for it to get
    // one.
    EXPECT_NE(h.Find("Canvas/Cloth")->GetComponent<BoxCollider2D>(), nullptr);
    Press(Pos("Canvas/Game"));
    // The cloth reaches 1.5 to the side and 1 up from its centre, so (1.2, 0.8) is just inside.
    Glide(Pos("Canvas/Cloth") + Vec3{1.2f, 0.8f, 0}, 8);  // inside, near a corner
    EXPECT_GT(Ctrl()->pings, 0) << "the whole rectangle is hit";
}

// The edges count as on screen, so a position held at exactly 0 or at the full width passes.
bool OnScreen(Vec2 p) {
    const float e = 0.01f;  // rounding of the way to the world and back
    return p.x >= -e && p.x <= float(Screen::Width()) + e && p.y >= -e &&
           p.y <= float(Screen::Height()) + e;
}

// A mouse dragged out of the window: what follows it stays where a finger can reach it.
TEST_F(FollowMouseTest, AThingReleasedBeyondTheScreensEdgeStaysOnScreen) {
    LoadDrag(R"("followStartType": "ClickStart", "NotCancel": true)");
    Press(Pos("Canvas/Game"));
    const Vec2 from = ScreenOf(Pos("Canvas/Game"));
    // Off the left side alone, off the right and the bottom together, and off the top alone, so
    // that each axis is tried both by itself and with the other.
    const Vec2 beyond[] = {{-400, from.y}, {float(Screen::Width()) + 500, -300}, {from.x, 5000}};
    for (const Vec2& p : beyond) {
        h.PointerMove(p);
        h.Frames(1);
        EXPECT_TRUE(OnScreen(ScreenOf(Pos("Canvas/Game")))) << "at " << p.x << ", " << p.y;
    }
    // The release brings a position that no move has reported, so the limit has to hold for it as
    // well.
    h.PointerUp({-400, -400});
    h.Frames(2);
    EXPECT_TRUE(OnScreen(ScreenOf(Pos("Canvas/Game")))) << "where it was let go";
    Press(Pos("Canvas/Game"));
    EXPECT_TRUE(f->IsDraging()) << "and can be picked up again";
}

}  // namespace
