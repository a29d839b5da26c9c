// The sequencer: collecting steps, playing, advancing, finishing with its effects, the
// shake on taps while idle, nested sequencers and the target rule of steps.
#include <gtest/gtest.h>

#include "game/common/destroy_by_time.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/simple_steps.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/sequence_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Builds small scenes, runs frames so that the sequencers start, then drives them through Play,
// PlayNext, Finish and Stop or through the steps' own NextStep. Results are read from the current
// index, the enabled state of the steps, the log, the played sound groups and the objects in the
// scene. Load runs no frame, so a test that needs collected steps must run one first, and a test
// of the time before start must act ahead of it. The recorded step events are shared by the whole
// process and cleared by the fixture's constructor.
class SequenceTest : public SequenceFixture {
protected:
    // Star effects created under the canvas.
    int Stars() {
        // Looks only at direct children of the canvas, so a star created deeper in the tree would
        // not be counted.
        int n = 0;
        for (GameObject* c : h.Find("Canvas")->Children()) n += c->Name() == "Star";
        return n;
    }
    float Alpha(const std::string& path) {
        // The object and its CanvasGroup must both exist by now. The scenes here declare no
        // CanvasGroup, so one is there only after the sequencer has started.
        return h.Find(path)->GetComponent<CanvasGroup>()->alpha;
    }
};

TEST_F(SequenceTest, StepsAreCollectedInHierarchyOrderAndPlayedOneAtATime) {
    // A ProbeStep shares the object with the manager to show that the sequencer's own object is
    // searched too and comes first. A1 sits below A to show that a parent comes before its
    // children and its whole branch before the next sibling.
    Load(R"({"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "UIInteractiveManager"}, {"type": "ProbeStep"}],
             "children": [
               {"name": "A", "components": [{"type": "ProbeStep"}],
                "children": [{"name": "A1", "components": [{"type": "ProbeStep"}]}]},
               {"name": "Off", "active": false, "components": [{"type": "ProbeStep"}]},
               {"name": "B", "components": [{"type": "ProbeStep"}]}]})");
    // Collecting happens at start, which needs this frame; before it the list of steps is empty.
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    std::vector<std::string> names;
    for (UIInteractiveItem* s : m->Items()) names.push_back(s->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Game", "A", "A1", "B"}))
        << "inactive objects are skipped";
    // Events are kept oldest first, so the first two entries show that Game gets its Init before
    // it is disabled.
    EXPECT_EQ(StepEvents()[0], "Game:init");
    EXPECT_EQ(StepEvents()[1], "Game:off") << "each step: Init, then disabled";
    EXPECT_TRUE(m->isPlaying());
    EXPECT_EQ(m->CurrentIndex(), 0);
    // Each round checks that step i alone is enabled, then ends it, which enables step i + 1. The
    // fourth NextStep finds no further step, so the sequence finishes with the index at 4, one
    // past the last step.
    for (int i = 0; i < 4; ++i) {
        int enabled = 0;
        for (UIInteractiveItem* s : m->Items()) enabled += s->Enabled();
        EXPECT_EQ(enabled, 1) << "exactly one step enabled, at " << i;
        EXPECT_TRUE(m->Items()[size_t(i)]->Enabled());
        m->Items()[size_t(i)]->NextStep();
    }
    EXPECT_TRUE(m->isFinish);
    EXPECT_EQ(m->CurrentIndex(), 4);
    EXPECT_TRUE(Log::Contains("PlayNextGame"));
    // The index is no longer a valid position in Items after the finish: here it goes from 4 to 5
    // with only four steps.
    m->PlayNext();
    EXPECT_EQ(m->CurrentIndex(), 5) << "after finishing PlayNext only counts on";
    EXPECT_TRUE(m->isFinish);
}

TEST_F(SequenceTest, SequenceWithoutStepsFinishesOnPlayWithEffectMarkAndFade) {
    // AutoPlayFirst is off because a sequence without steps would otherwise finish during its
    // start, before the hidden state could be checked.
    Load(R"({"name": "Game", "rect": {"pos": [200, 100], "size": [300, 300]},
             "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false, "HideWhenStart": true,
                             "effectWhenFinish": true, "MarkWhenFinish": true, "ShowWhenFinish": true}]})");
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    GameObject* mark = h.Find("Canvas/Game/Mark");
    ASSERT_NE(mark, nullptr) << "made from Templates/Mark at start";
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_EQ(Alpha("Canvas/Game"), 0);
    EXPECT_FALSE(m->isFinish);

    // Finish alone has to bring up all the effects: the mark, the sound, the star and the fade.
    m->Finish();  // without Play: the fade shows from 0
    EXPECT_TRUE(m->isFinish);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(Played("xiaochenggong"), 1);
    ASSERT_EQ(Stars(), 1);
    GameObject* star = nullptr;
    for (GameObject* c : h.Find("Canvas")->Children())
        if (c->Name() == "Star") star = c;
    // The star is placed at the sequencer's position in x and y, but its z is set to -1 whatever
    // the sequencer's own z is.
    const Vec3 at = h.Find("Canvas/Game")->GetTransform()->Position();
    EXPECT_NEAR(star->GetTransform()->Position().x, at.x, 1e-4f);
    EXPECT_NEAR(star->GetTransform()->Position().y, at.y, 1e-4f);
    EXPECT_EQ(star->GetTransform()->Position().z, -1);
    EXPECT_EQ(star->GetComponent<DestroyByTime>()->time, 5);
    // At 0.25 s the alpha must lie between 0.3 and 0.95, and after 0.55 s in all it must be
    // exactly 1, so the fade has to end within that time.
    h.Seconds(0.25f);
    EXPECT_GT(Alpha("Canvas/Game"), 0.3f);
    EXPECT_LT(Alpha("Canvas/Game"), 0.95f) << "still fading";
    h.Seconds(0.3f);
    EXPECT_EQ(Alpha("Canvas/Game"), 1);

    // Play clears the finished state first, so this second finish counts as new and plays the
    // sound again.
    m->Play();  // no steps: finishes at once again
    EXPECT_TRUE(m->isFinish);
    EXPECT_EQ(Played("xiaochenggong"), 2);
    // The second star was made just before this wait and the first about 0.55 s earlier, so 5.1 s
    // takes both past their lifetime of 5 s.
    h.Seconds(5.1f);
    EXPECT_EQ(Stars(), 0) << "each star goes after 5 s";
}

TEST_F(SequenceTest, FinishTwiceRunsTheEffectsOnce) {
    Load(R"({"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "UIInteractiveManager", "effectWhenFinish": true}],
             "children": [{"name": "A", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    m->Finish();
    // The sequence is already finished, so this call must add neither a sound nor a star.
    m->Finish();
    EXPECT_EQ(Played("xiaochenggong"), 1);
    EXPECT_EQ(Stars(), 1);
    // Finishing in the middle of a sequence also disables the step that was playing, so it can't
    // go on reacting to input.
    EXPECT_FALSE(m->Items()[0]->Enabled());
    // A new Play arms the effects again, which is why the next Finish brings the sound count to 2.
    m->Play();
    EXPECT_FALSE(m->isFinish) << "Play clears it";
    m->Finish();
    EXPECT_EQ(Played("xiaochenggong"), 2);
}

TEST_F(SequenceTest, PlayBeforeTheSequencerStartedFinishesThenStartPlaysFromStepZero) {
    Load(R"({"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "UIInteractiveManager", "MarkWhenFinish": true}],
             "children": [{"name": "A", "components": [{"type": "ProbeStep"}]}]})");
    UIInteractiveManager* m = Manager("Canvas/Game");
    // Called before any frame has run. The list of steps is still empty, so Play takes the path of
    // a sequence without steps and finishes at once, and there is no mark yet to show.
    m->Play();
    EXPECT_TRUE(m->isFinish) << "no steps collected yet";
    EXPECT_TRUE(Log::Contains("Missing mark:Game")) << "the mark is made at start";
    // The first frame starts the sequencer, which collects A, makes the mark and plays by itself,
    // since AutoPlayFirst is left at its default. That clears the early finish.
    h.Frames(1);
    EXPECT_FALSE(m->isFinish);
    EXPECT_EQ(m->CurrentIndex(), 0);
    EXPECT_TRUE(m->Items()[0]->Enabled());
}

TEST_F(SequenceTest, TheTimerOfALeftDelayNeverAdvancesALaterStep) {
    Load(R"({"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "UIInteractiveManager"}],
             "children": [{"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": 1}]},
                          {"name": "A", "components": [{"type": "ProbeStep"}]},
                          {"name": "B", "components": [{"type": "ProbeStep"}]},
                          {"name": "C", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    // Half of the 1 s delay has passed, so the delay step must still be the current one.
    h.Seconds(0.5f);
    EXPECT_EQ(m->CurrentIndex(), 0);
    m->PlayNext();  // chapter code moves on before the delay is over
    EXPECT_EQ(m->CurrentIndex(), 1);
    // Now 1.1 s have passed since the start, beyond the delay of 1 s. A timer that outlived its
    // step would fire in this stretch and move the index to 2.
    h.Seconds(0.6f);
    EXPECT_EQ(m->CurrentIndex(), 1) << "the delay's timer went with the delay";
    EXPECT_TRUE(h.Find("Canvas/Game/A")->GetComponent<ProbeStep>()->Enabled());
    // Calls NextStep on the delay by hand while A is current. Only the current step may advance
    // the sequencer, so the index stays at 1.
    h.Find("Canvas/Game/Wait")->GetComponent<UIInteractiveItem>()->NextStep();
    EXPECT_EQ(m->CurrentIndex(), 1) << "a step that has been left advances nothing";
}

// A step whose named target goes does not turn to the sequencer's own object: the loss is
// logged and the step skipped, before it plays or while it plays.
TEST_F(SequenceTest, AStepWhoseNamedTargetIsDestroyedIsReportedAndSkipped) {
    Load(R"({"name": "Toy", "rect": {"pos": [400, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
            {"name": "Ball", "rect": {"pos": [-400, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
            {"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "UIInteractiveManager"}],
             "children": [
               {"name": "Drag", "components": [{"type": "FollowMouse", "InteractiveItem": "Canvas/Toy",
                                               "followStartType": "ClickStart", "NotCancel": true,
                                               "targetPosGO": "Canvas/Ctrl"}]},
               {"name": "Back", "components": [{"type": "UIPosReset", "InteractiveItem": "Canvas/Ball"}]},
               {"name": "End", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    Transform* game = h.Find("Canvas/Game")->GetTransform();
    // Without a named target these steps would act on the sequencer's object, so its position is
    // noted here to show later that it never moved.
    const Vec3 home = game->Position();
    // Taken while Toy still exists, because the pointer moves below start from this point after
    // Toy is gone.
    const Vec2 toy = Screen::WorldToScreenPoint(h.Find("Canvas/Toy")->GetTransform()->Position());
    h.PointerDown(toy);
    // Lets the drag take hold before Toy is destroyed, so that the loss happens while the step is
    // playing.
    h.Frames(2);
    ASSERT_TRUE(h.Find("Canvas/Game/Drag")->GetComponent<FollowMouse>()->IsDraging());
    // Toy is lost in the middle of its drag and Ball before its step begins, so one run covers
    // both cases.
    Destroy(h.Find("Canvas/Toy"));
    Destroy(h.Find("Canvas/Ball"));  // gone before its step plays
    // Keeps the finger moving, up to 300 left and 200 up, so that a drag that had switched to the
    // sequencer's object would visibly pull it along. Meanwhile Drag is skipped, then Back, which
    // takes the index from 0 to 2.
    for (int i = 1; i <= 10; ++i) {
        h.PointerMove(toy + Vec2{-30.0f * float(i), 20.0f * float(i)});
        h.Frames(1);
    }
    EXPECT_NEAR(game->Position().x, home.x, 1e-4f) << "the sequencer's object does not follow";
    EXPECT_NEAR(game->Position().y, home.y, 1e-4f);
    EXPECT_TRUE(Log::Contains("step FollowMouse on Canvas/Game/Drag: its target is gone"));
    EXPECT_TRUE(Log::Contains("step UIPosReset on Canvas/Game/Back: its target is gone"));
    EXPECT_EQ(m->CurrentIndex(), 2) << "both skipped; the sequence goes on";
    // Lifting the finger after the skip must neither move the object nor advance End, which waits
    // until told.
    h.PointerUp(toy);
    h.Seconds(0.5f);
    EXPECT_NEAR(game->Position().x, home.x, 1e-4f);
    EXPECT_EQ(m->CurrentIndex(), 2);
}

TEST_F(SequenceTest, ShakeWhenEnableShakesOnTapsOnlyWhileNotPlaying) {
    Load(R"({"name": "Game", "rect": {"size": [300, 300]},
             "components": [{"type": "Image"},
                            {"type": "UIInteractiveManager", "AutoPlayFirst": false, "ShakeWhenEnable": true}],
             "children": [{"name": "A", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    UIInteractiveManager* m = Manager("Canvas/Game");
    Transform* t = h.Find("Canvas/Game")->GetTransform();
    // Watches 30 frames and keeps the largest tilt. Angles are read as 0 to 360, so those above
    // 180 are turned into negative ones first: 355 becomes -5 and counts as 5. A tilt of 1 degree
    // or less is not taken for a shake.
    auto shaken = [&] {
        float most = 0;
        for (int f = 0; f < 30; ++f) {
            h.Frames(1);
            float z = t->LocalEulerAngles().z;
            most = std::max(most, std::fabs(z > 180 ? z - 360 : z));
        }
        return most > 1;
    };
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Played("错误音"), 1) << "before Play";
    EXPECT_TRUE(shaken());
    // Gives the first shake time to end, so that any tilt seen after Play could only come from the
    // new tap.
    h.Seconds(1.5f);
    m->Play();
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Played("错误音"), 1) << "not while playing";
    EXPECT_FALSE(shaken());
    m->Finish();
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Played("错误音"), 2) << "after finishing";
    // This tap comes while the shake of the previous one has just begun. It has to be answered
    // with another sound, not swallowed.
    ASSERT_TRUE(h.Tap("Canvas/Game"));
    EXPECT_EQ(Played("错误音"), 3) << "a new tap restarts the shake";
    // Stop is called with a shake still under way, and the rotation must be back at zero right
    // after it, without another frame.
    m->Stop();
    EXPECT_NEAR(t->LocalEulerAngles().z, 0, 1e-3f) << "Stop completes the shake";
}

// A sequencer inside another keeps its steps: the outer one plays it as one step by sending
// it "Play" and waiting, and the inner one's last step moves the outer one on.
TEST_F(SequenceTest, ANestedSequencerKeepsItsStepsAndRunsAsOneStepOfTheOuter) {
    // Back lies inside the inner sequence but names the outer one as its target. That message is
    // what lets the outer sequence go on, since RunInner does not advance by itself.
    Load(R"({"name": "Outer", "rect": {"size": [600, 600]},
             "components": [{"type": "UIInteractiveManager"}],
             "children": [
               {"name": "A", "components": [{"type": "ProbeStep"}]},
               {"name": "RunInner", "components": [{"type": "CallExternalMethod",
                  "messageInfo": {"TargetGO": "Canvas/Outer/Inner", "MessageName": "Play",
                                  "ComponentName": "UIInteractiveManager"}}]},
               {"name": "Inner", "rect": {"size": [300, 300]},
                "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
                "children": [{"name": "B", "components": [{"type": "ProbeStep"}]},
                             {"name": "Back", "components": [{"type": "SendMessageOneTime",
                                "myMessage": {"TargetGO": "Canvas/Outer", "MessageName": "PlayNext",
                                              "ComponentName": "UIInteractiveManager"}}]}]},
               {"name": "D", "components": [{"type": "ProbeStep"}]}]})");
    h.Frames(1);
    UIInteractiveManager* outer = Manager("Canvas/Outer");
    UIInteractiveManager* inner = Manager("Canvas/Outer/Inner");
    std::vector<std::string> names;
    for (UIInteractiveItem* s : outer->Items()) names.push_back(s->Name());
    // B and Back are missing here because they belong to the nearer sequencer; had the outer one
    // taken them too, both would try to play them.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "RunInner", "D"}));
    ASSERT_EQ(inner->Items().size(), 2u);

    // One call runs through the whole chain: A ends, RunInner is enabled and sends Play, and the
    // inner sequencer enables B, all before the next frame.
    h.Find("Canvas/Outer/A")->GetComponent<ProbeStep>()->NextStep();
    auto* b = h.Find("Canvas/Outer/Inner/B")->GetComponent<ProbeStep>();
    EXPECT_TRUE(b->Enabled()) << "the outer step started the inner sequence";
    EXPECT_EQ(outer->CurrentIndex(), 1) << "and waits for it";
    // Ends B, so Back is played and sends PlayNext to the outer sequencer. This takes the outer
    // index from 1 to 2 and starts D.
    b->NextStep();
    h.Frames(1);
    EXPECT_TRUE(inner->isFinish);
    EXPECT_EQ(outer->CurrentIndex(), 2) << "the inner sequence's end moved the outer one on";
    EXPECT_TRUE(h.Find("Canvas/Outer/D")->GetComponent<ProbeStep>()->Enabled());
}

TEST_F(SequenceTest, TargetOfAStepFollowsWhereTheSequencerIs) {
    // AutoPlayFirst is off since only the choice of target matters here. The Holder object is
    // there so that the sequencer's parent has a name that differs from the canvas.
    Load(R"({"name": "Holder", "rect": {"size": [600, 600]}, "children": [
             {"name": "Game", "rect": {"size": [300, 300]},
              "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}, {"type": "ProbeStep"}],
              "children": [{"name": "A", "components": [{"type": "ProbeStep"}],
                            "children": [{"name": "Deep", "components": [{"type": "ProbeStep"}]}]}]}]})");
    h.Frames(1);
    // This gives the object a step acts on when it names no target; its name is enough, as the
    // names in this scene are unique.
    auto target = [&](const std::string& path) {
        return h.Find(path)->GetComponent<ProbeStep>()->This()->Name();
    };
    EXPECT_EQ(target("Canvas/Holder/Game"), "Holder") << "on the sequencer: its parent";
    EXPECT_EQ(target("Canvas/Holder/Game/A"), "Game") << "on a child: the sequencer's object";
    EXPECT_EQ(target("Canvas/Holder/Game/A/Deep"), "Deep") << "further down: itself";
}

}  // namespace
