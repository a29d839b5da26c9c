// The simple steps, the click step, the off-screen move and the path step.
#include <gtest/gtest.h>

#include "game/interaction/click_one_time.h"
#include "game/interaction/guide.h"
#include "game/interaction/move_steps.h"
#include "game/interaction/path_animation.h"
#include "game/interaction/simple_steps.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "tests/game/interaction/sequence_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Each test loads one sequence and follows it through `m`. CurrentIndex is the index of the step
// now running, so with n steps from LoadGame an index of n means that all of them have passed and
// the sequence rests on the probe "End". The probe does not advance by itself, which keeps the
// final index readable however long a test runs on.
class StepsTest : public SequenceFixture {
protected:
    // A sequencer "Game" (300 x 300 at `pos`) whose children are `steps`, then a probe "End".
    void LoadGame(const std::string& steps, const std::string& pos = "[0, 0]",
                  const std::string& extra = "", const std::string& roots = "") {
        // The scene is pasted together as text, so commas matter. `steps` must hold at least one
        // object and no trailing comma, because the comma before "End" is written here. `extra`
        // lands after the Game object, as its siblings under Canvas, and must bring its own
        // leading comma.
        Load(R"({"name": "Game", "rect": {"pos": )" + pos + R"(, "size": [300, 300]},
                 "components": [{"type": "UIInteractiveManager"}],
                 "children": [)" +
                 steps + R"(, {"name": "End", "components": [{"type": "ProbeStep"}]}]})" + extra,
             roots);
        // The sequence starts by itself within this frame, so a test finds its first step already
        // running, or instant steps already passed. `m` is looked up again at each load, for tests
        // that load more than one scene.
        h.Frames(1);
        m = Manager("Canvas/Game");
    }
    // This is the world position, not the authored `pos`, so compare it only with points taken
    // through the canvas transform.
    Vec3 GamePos() { return h.Find("Canvas/Game")->GetTransform()->Position(); }
    UIInteractiveManager* m = nullptr;
};

TEST_F(StepsTest, InstantStepsAdvanceAtOnceAndSendOrPlayOnTheWay) {
    // The Event step names no triggerGO, and the relay's startItem is an object without a
    // sequence. Both must log and still advance, so that a step with nothing to act on does not
    // hold up the steps behind it.
    LoadGame(R"({"name": "Sound", "components": [{"type": "UIItemSound", "soundName": "chuxian"}]},
                {"name": "Msg", "components": [{"type": "SendMessageOneTime",
                                               "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]},
                {"name": "Event", "components": [{"type": "SendEventOneTime"}]},
                {"name": "Scale", "components": [{"type": "UIItemScale"}]},
                {"name": "Relay", "components": [{"type": "ItemRelay", "startItem": "Canvas/Ctrl"}]})");
    EXPECT_EQ(m->CurrentIndex(), 5) << "all five passed in the first frame";
    EXPECT_EQ(Played("chuxian"), 1);
    EXPECT_EQ(Ctrl()->pings, 1);
    EXPECT_TRUE(Log::Contains("triggerGO is null"));
    EXPECT_TRUE(Log::Contains("startItem don't have UIInteractiveManager"));
    EXPECT_TRUE(Log::Contains("ItemRelay finish"));
}

TEST_F(StepsTest, TriggerItemWaitsAndSendsItsEventWhenAsked) {
    LoadGame(
        R"({"name": "Wait", "components": [{"type": "UIInteractiveTriggerItem", "triggerGO": "Canvas/Ctrl",
                                               "triggerEventName": "Ping"}]})");
    // A whole second passes so that a step which advanced or sent on a timer of its own would show
    // up in the two checks below.
    h.Seconds(1);
    EXPECT_EQ(m->CurrentIndex(), 0) << "it does not advance by itself";
    EXPECT_EQ(Ctrl()->pings, 0);
    h.Find("Canvas/Game/Wait")->GetComponent<UIInteractiveTriggerItem>()->SendEvent();
    EXPECT_EQ(Ctrl()->pings, 1);
}

TEST_F(StepsTest, ItemRelayFinishesOneSequenceAndPlaysAnother) {
    // The Wait step holds the relay back until GoOn, so the state before it can be checked. Left
    // starts by itself, while Right has AutoPlayFirst off, which leaves the relay as the thing
    // that starts it.
    LoadGame(
        R"({"name": "Wait", "components": [{"type": "CallExternalMethod"}]},
                {"name": "Relay", "components": [{"type": "ItemRelay", "endItem": "Canvas/Left",
                                                  "startItem": "Canvas/Right"}]})",
        "[0, 0]",
        R"(, {"name": "Left", "rect": {"size": [10, 10]}, "components": [{"type": "UIInteractiveManager"}],
                   "children": [{"name": "L", "components": [{"type": "ProbeStep"}]}]},
                  {"name": "Right", "rect": {"size": [10, 10]},
                   "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
                   "children": [{"name": "R", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    EXPECT_TRUE(Manager("Canvas/Left")->isPlaying());
    EXPECT_FALSE(Manager("Canvas/Right")->isPlaying());
    // No frame runs between this call and the checks. GoOn moves from index 0 to the relay at 1,
    // which finishes Left, starts Right and passes on to the probe at 2, all within the one call.
    h.Find("Canvas/Game/Wait")->GetComponent<CallExternalMethod>()->GoOn();
    EXPECT_TRUE(Manager("Canvas/Left")->isFinish);
    EXPECT_TRUE(Manager("Canvas/Right")->isPlaying());
    EXPECT_EQ(m->CurrentIndex(), 2);
}

TEST_F(StepsTest, CallExternalMethodSendsAndWaitsForTheReceiver) {
    LoadGame(R"({"name": "Ask", "components": [{"type": "CallExternalMethod",
                  "messageInfo": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]})");
    EXPECT_EQ(Ctrl()->pings, 1);
    h.Seconds(2);
    EXPECT_EQ(m->CurrentIndex(), 0) << "waits";
    m->PlayNext();  // as the receiver does
    EXPECT_EQ(m->CurrentIndex(), 1);
}

TEST_F(StepsTest, FadeStepFadesTheTargetThenAdvancesOnceEvenWhenLeftEarly) {
    LoadGame(R"({"name": "Fade", "components": [{"type": "UIItemFade", "time": 3}]},
                {"name": "Next", "components": [{"type": "ProbeStep"}]})");
    // The two waits bracket the fade: still running after 0.1 s, done after 0.25 s. Had the
    // authored time of 3 been used, the index would still be 0 at the second check.
    h.Seconds(0.1f);
    EXPECT_EQ(m->CurrentIndex(), 0);
    h.Seconds(0.15f);
    EXPECT_EQ(m->CurrentIndex(), 1) << "0.2 s, whatever `time` says";
    EXPECT_EQ(h.Find("Canvas/Game")->GetComponent<CanvasGroup>()->alpha, 0);

    // Play starts over from index 0, so the fade runs a second time and can be left half-way. If
    // completing it on the way out also advanced, the index would be 2 instead of 1.
    m->Play();
    h.Seconds(0.1f);
    m->PlayNext();  // leaving completes the fade, which must not advance again
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_EQ(h.Find("Canvas/Game")->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(StepsTest, PosResetAndParticleDisplay) {
    // The sequence stands away from the origin so that the reset has a distance to cover. The
    // reset takes 0.2 s and the particle step passes at once, hence the jump from 0 to 2 between
    // the two checks.
    LoadGame(R"({"name": "Reset", "components": [{"type": "UIPosReset"}]},
                {"name": "Burst", "components": [{"type": "ParticleDisplay", "effectTemplate": "Particle/Star"}]})",
             "[300, 200]");
    h.Seconds(0.1f);
    EXPECT_EQ(m->CurrentIndex(), 0);
    h.Seconds(0.15f);
    EXPECT_EQ(m->CurrentIndex(), 2);
    EXPECT_NEAR(GamePos().x, 0, 1e-3f);
    // The effect is named after the last part of its template path and hangs under Canvas, not
    // under Game. It is placed after the reset has ended, so it must stand where the reset left
    // the target.
    GameObject* star = h.Find("Canvas/Star");
    ASSERT_NE(star, nullptr) << "beside the target";
    EXPECT_NEAR(star->GetTransform()->Position().x, GamePos().x, 1e-3f);
}

TEST_F(StepsTest, MoveOutScreenComesBackFromOneAndAHalfScreensAwayOrLeaves) {
    LoadGame(
        R"({"name": "Back", "components": [{"type": "MoveOutScreen", "direction": "Left", "isOut": false}]},
                {"name": "Out", "components": [{"type": "MoveOutScreen", "direction": "Left"}]})",
        "[200, 100]");
    // One and a half times the canvas width of 1920, scaled to world units: 1.5 * 1920 * 0.01 =
    // 28.8.
    const float d = 1.5f * 1920 * 0.01f;
    // The authored position goes through the canvas transform, because GamePos reports world
    // units.
    const Vec3 start = h.Find("Canvas")->GetTransform()->TransformPoint({200, 100, 0});
    EXPECT_EQ(Played("daojuchuxian"), 1);
    // The first frame has already run inside LoadGame, so the slide back may have begun. The extra
    // 1 allows for that: anything left of start.x - 27.8 counts as having jumped off.
    EXPECT_LT(GamePos().x, start.x - d + 1) << "it jumped off first";
    h.Seconds(0.5f);
    EXPECT_LT(GamePos().x, start.x - 1) << "sliding back";
    // Stepping one frame at a time stops on the very frame in which the step ends. A longer wait
    // would let the second step start carrying the target away before its position is read. The
    // limit of 60 frames keeps a step that never ends from hanging the test.
    for (int f = 0; f < 60 && m->CurrentIndex() == 0; ++f) h.Frames(1);
    EXPECT_NEAR(GamePos().x, start.x, 1e-3f) << "back where it stood when the step ends";
    EXPECT_NEAR(GamePos().y, start.y, 1e-3f);
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_EQ(Played("chuxian"), 1);
    // The way out lasts 1 s, and the extra 0.05 s takes in its last frame.
    h.Seconds(1.05f);
    EXPECT_NEAR(GamePos().x, start.x - d, 1e-3f);
    EXPECT_EQ(m->CurrentIndex(), 2);
    EXPECT_EQ(MoveOutScreen::OffScreen({0, 0}, Direction::Up).y, -d) << "Up moves down the world";
    EXPECT_EQ(MoveOutScreen::OffScreen({0, 0}, Direction::Down).y, d);
    // Direction::Null adds no offset, so the point comes back unchanged.
    EXPECT_EQ(MoveOutScreen::OffScreen({1, 2}, Direction::Null), (Vec2{1, 2}));
    // The distance must not follow the real screen size. Worked out from a width of 640 it would
    // be 1.5 * 640 * 0.01 = 9.6, not 28.8.
    Screen::SetSize(640, 360);
    EXPECT_NEAR(MoveOutScreen::OffScreen({0, 0}, Direction::Right).x, d, 1e-3f)
        << "as far in world units on a small screen";
}

// A step played again (from the start, or after Finish) while its slide, delay, glide or
// fade from the earlier play still runs: only the new play's end advances.
TEST_F(StepsTest, ACompletionOfAnEarlierPlayNeverAdvancesALaterOne) {
    struct Case {
        const char* step;
        float length;  // seconds from a play to its end
    };
    // Each length must match what the step really takes, since all the waits below are fractions
    // of it. For DelayOneTime it repeats the delayTime in the JSON, so change the two together.
    const Case cases[] = {
        {R"({"type": "MoveOutScreen", "direction": "Left"})", 1},
        {R"({"type": "MoveOutScreen", "direction": "Right", "isOut": false})", 1},
        {R"({"type": "DelayOneTime", "delayTime": 1})", 1},
        {R"({"type": "UIPosReset"})", 0.2f},
        {R"({"type": "UIItemFade"})", 0.2f},
    };
    for (const Case& c : cases) {
        // The two ways to a new play differ: Play on a running sequence, and Play after Finish has
        // ended it. An old completion must be dropped on both.
        for (bool finishFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.step) + (finishFirst ? " after Finish" : " replayed"));
            LoadGame(std::string(R"({"name": "Step", "components": [)") + c.step + "]}",
                     "[300, 200]");
            // For a length of 1 the replay starts at 0.5 s. The first check comes at 1.25 s, after
            // the old end at 1 s but before the new one at 1.5 s, and the last check at 1.75 s.
            // For 0.2 the same points are 0.1, 0.25 and 0.35 s.
            h.Seconds(c.length / 2);
            // An assertion, because the rest only means something if the first play is still under
            // way here.
            ASSERT_EQ(m->CurrentIndex(), 0);
            if (finishFirst) m->Finish();
            m->Play();
            h.Seconds(c.length * 0.75f);  // the first play's end has passed
            EXPECT_EQ(m->CurrentIndex(), 0) << "the earlier play's end advanced the new one";
            h.Seconds(c.length * 0.5f);
            EXPECT_EQ(m->CurrentIndex(), 1) << "the new play's end advances";
        }
    }
}

TEST_F(StepsTest, PathMoveAdvancesOnceWhenThePathEndsAndItsTimerFires) {
    // PathMove sits beside the sequence on Game, while the path belongs to the parent, Walker,
    // which is what moves. The step A is followed by B so that a double advance shows as index 2
    // instead of 1. This test does not go through LoadGame, so `m` stays null and `game` takes its
    // place.
    Load(R"({"name": "Walker", "rect": {"size": [100, 100]},
             "components": [{"type": "PathAnimation", "waypoints": [[2, 0], [2, 2]], "duration": 1}],
             "children": [{"name": "Game", "rect": {"size": [10, 10]},
               "components": [{"type": "UIInteractiveManager"}, {"type": "PathMove"}],
               "children": [{"name": "A", "components": [{"type": "ProbeStep"}]},
                            {"name": "B", "components": [{"type": "ProbeStep"}]}]}]})");
    h.Frames(1);
    UIInteractiveManager* game = Manager("Canvas/Walker/Game");
    // The scene gives PathMove no duration, so the 1 must have been taken from the PathAnimation
    // on the parent.
    EXPECT_EQ(h.Find("Canvas/Walker/Game")->GetComponent<PathMove>()->duration, 1)
        << "the path's own";
    h.Seconds(1.5f);
    EXPECT_TRUE(Log::Contains("dopath finish"));
    EXPECT_EQ(game->CurrentIndex(), 1) << "path end and timer together advance once";
    Vec3 p = h.Find("Canvas/Walker")->GetTransform()->Position();
    // The walker ends on the last waypoint, [2, 2], which is read in world units.
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);

    game->Play();  // replayed half-way: only the new play's end advances
    h.Seconds(0.5f);
    game->Play();
    // Counted from the first replay this is 1.1 s, past that replay's end at 1 s, while the second
    // is only 0.6 s in. The next wait reaches 1.6 s, past the second's end at 1.5 s.
    h.Seconds(0.6f);
    EXPECT_EQ(game->CurrentIndex(), 0) << "the first replay's timer is not the second's";
    h.Seconds(0.5f);
    EXPECT_EQ(game->CurrentIndex(), 1);
}

TEST_F(StepsTest, ClickStepWaitsForATapOnItsTarget) {
    LoadGame(R"({"name": "Tap", "components": [{"type": "ClickOneTime",
                  "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]})");
    // The scene gives Game no Image, so the step itself must add one for taps to land on. Its
    // alpha of 0 keeps it invisible.
    EXPECT_NE(h.Find("Canvas/Game")->GetComponent<Image>(), nullptr) << "added for hit-testing";
    EXPECT_EQ(h.Find("Canvas/Game")->GetComponent<Image>()->Alpha(), 0);
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_EQ(Ctrl()->pings, 1) << "sent after advancing";
    // The tap must still land on the target after the step has been left. Only then does the
    // unchanged count show that the step stopped listening, rather than that the tap missed.
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Ctrl()->pings, 1) << "a left step hears no taps";
}

TEST_F(StepsTest, ClickStepWithoutOneTimeFinishSendsOnEveryTapAndStays) {
    // With oneTimeFinish off a tap sends its message but never advances, so the sequence moves on
    // only when something else calls PlayNext.
    LoadGame(R"({"name": "Tap", "components": [{"type": "ClickOneTime", "IsPointerDown": true,
                  "oneTimeFinish": false, "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]})");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Ctrl()->pings, 3);
    EXPECT_EQ(m->CurrentIndex(), 0);
    m->PlayNext();
    EXPECT_EQ(m->CurrentIndex(), 1);
}

TEST_F(StepsTest, ClickStepHintRepeatsEveryFiveSecondsUntilTapped) {
    LoadGame(R"({"name": "Tap", "components": [{"type": "ClickOneTime",
                  "guideInfo": {"guideType": "Click", "clickTran": "Canvas/Game"}}]})",
             "[0, 0]", "", R"(, {"template": "Templates/Guide"})");
    // The Guide comes from the template added as a root object of the scene. Without it there is
    // no hand to look at, hence the assertion.
    Guide* g = Guide::Instance();
    ASSERT_NE(g, nullptr);
    auto handShown = [&] { return g->hand->GetGameObject()->ActiveSelf(); };
    // The checks fall at 4.8, 5.1, 7.1 and 10.2 s. They bracket a hint at 5 s that is over by 7.1
    // s and a second one at 10 s, so the five seconds run from hint to hint, not from the moment
    // the hand hides.
    h.Seconds(4.8f);
    EXPECT_FALSE(handShown());
    h.Seconds(0.3f);
    EXPECT_TRUE(handShown());
    h.Seconds(2);
    EXPECT_FALSE(handShown()) << "six taps, then it hides";
    h.Seconds(3.1f);
    EXPECT_TRUE(handShown()) << "and comes back 5 s later";
}

TEST_F(StepsTest, ActivationManagerHidesTheTargetWhileTheOtherSequencePlays) {
    LoadGame(R"({"name": "Tap", "components": [{"type": "ClickOneTime", "isActivationManager": true,
                                              "manager": {"object": "Canvas/Other", "component": "UIInteractiveManager"}}]})",
             "[0, 0]",
             R"(, {"name": "Other", "rect": {"size": [10, 10]},
                   "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
                   "children": [{"name": "O", "components": [{"type": "ProbeStep"}]}]})");
    // Other has AutoPlayFirst off, so the test decides when it plays, and the step has to notice
    // both this start and the Finish below.
    Manager("Canvas/Other")->Play();
    h.Seconds(0.3f);
    // Game has no CanvasGroup in the scene data, so the group read here must have been added while
    // running. The bounds of 0.1 and 0.9 leave room for a fade that is not quite at its end.
    auto alpha = [&] { return h.Find("Canvas/Game")->GetComponent<CanvasGroup>()->alpha; };
    EXPECT_LT(alpha(), 0.1f);
    Manager("Canvas/Other")->Finish();
    h.Seconds(0.3f);
    EXPECT_GT(alpha(), 0.9f);
}

}  // namespace
