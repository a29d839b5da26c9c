/*
 * Plays tween sequences through simulated frames and checks where their parts fall in time, what
 * looping, killing and nesting do to them, and which misuse is refused. The harness steps 60
 * frames per second, so a time in seconds times 60 gives the frame number in the expected events.
 * Callbacks append to one shared list, which lets a test compare both the order and the frame of
 * what happened.
 */
#include "stage/tween/sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Records "label@frame" for the events of a sequence.
    TweenCallback Mark(const std::string& label) {
        // The label is captured by copy because the callback runs long after this call returns;
        // the frame is read when it fires.
        return
            [this, label] { events.push_back(label + "@" + std::to_string(Time::FrameCount())); };
    }
    // The tween keeps a reference to v, so v must outlive it. Linear replaces the default ease and
    // makes the midway values easy to work out.
    Tween Value(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }

    // Declared first, so the harness is built before the object below is created.
    Harness h;
    GameObject* obj = GameObject::Create("Obj");
    Transform* t = obj->GetTransform();
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceTheirParts) {
    float c = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMoveX(t, 2, 1)
                   .SetEase(Ease::Linear)
                   .OnStart(Mark("A start")))                       // 0.25 .. 1.25
        .Join(Tweens::Scale(t, 2, 0.5f).OnComplete(Mark("B end")))  // 0.25 .. 0.75
        .Insert(0.25f, Value(c, 1, 0.5f).OnStart(Mark("C start")))  // 0.5 .. 1.0
        .AppendInterval(0.5f)
        .AppendCallback(Mark("callback"))  // 1.75
        .Append(Tweens::LocalMoveY(t, 3, 0.5f).OnStart(Mark("D start")).OnComplete(Mark("D end")))
        .PrependInterval(0.25f)
        .OnComplete(Mark("sequence end"));
    // 0.25 prepended, 1 for the first move, 0.5 of interval and 0.5 for the last move. The joined
    // and inserted parts end earlier and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    EXPECT_EQ(TweenManager::Get().Count(), 1);  // the parts run inside the sequence

    // The first move has run for 0.75 s of its 1 s, so x is 2 * 0.75; the inserted value ends at
    // this very moment.
    h.Seconds(1);
    EXPECT_NEAR(t->LocalPosition().x, 1.5f, 1e-3f);
    EXPECT_EQ(t->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(c, 1.0f, 1e-3f);
    EXPECT_EQ(t->LocalPosition().y, 0.0f);
    h.Seconds(1.25f);
    EXPECT_EQ(t->LocalPosition(), (Vec3{2, 3, 0}));
    EXPECT_FALSE(seq.IsAlive());
    // The prepended interval shifts the inserted part as well, from 0.25 to 0.5 s, which is frame
    // 30. Events sharing a frame come in the order of their places in the sequence, and the
    // sequence's own completion follows its last part.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A start@15", "C start@30", "B end@45", "callback@105",
                                        "D start@105", "D end@135", "sequence end@135"}));
}

TEST_F(SequenceTest, EachPartReadsItsStartWhenTheSequenceReachesIt) {
    Tweens::Sequence()
        .Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(t, {0, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear));
    // Halfway through the second move. Had it read its start when it was built, it would have set
    // off from the origin and x would not be 1 here.
    h.Seconds(0.75f);
    EXPECT_NEAR(Vec3::Distance(t->LocalPosition(), {1, 0.5f, 0}), 0, 1e-3f);
    h.Seconds(0.5f);  // 1.25: the last part waits out its own delay
    EXPECT_EQ(t->LocalPosition(), (Vec3{1, 1, 0}));
    // The last part begins at 1.0 s, waits until 1.5 s and is half done at 1.75 s.
    h.Seconds(0.5f);
    EXPECT_NEAR(Vec3::Distance(t->LocalPosition(), {0.5f, 0.5f, 0}), 0, 1e-3f);
}

TEST_F(SequenceTest, LoopsReplayThePartsAndYoyoPlaysThemBack) {
    float v = 0;
    int calls = 0;
    TweenSequence restart = Tweens::Sequence()
                                .Append(Value(v, 10, 1))
                                .AppendCallback([&] { ++calls; })
                                .SetLoops(3, LoopType::Restart);
    // Midway through the second loop: the value has started over from 0, and the callback has run
    // for the first loop alone.
    h.Seconds(1.5f);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
    h.Seconds(1.5f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(restart.IsAlive());

    float w = 0;
    Tweens::Sequence()
        .Append(Value(w, 4, 0.5f))
        .Append(Value(w, 8, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    // The way back began at 1 s, so this is position 0.75 of the sequence: the second part, half
    // done, between 4 and 8.
    h.Seconds(1.25f);
    EXPECT_NEAR(w, 6.0f, 1e-3f);
    h.Seconds(0.5f);
    EXPECT_NEAR(w, 2.0f, 1e-3f);
    h.Seconds(0.25f);
    EXPECT_EQ(w, 0.0f);
}

TEST_F(SequenceTest, KillWithCompletionFinishesEveryPart) {
    float a = 0, b = 0;
    Tween first = Value(a, 1, 1);
    TweenSequence seq = Tweens::Sequence()
                            .Append(first.OnComplete(Mark("first")))
                            .AppendCallback(Mark("between"))
                            .Append(Value(b, 2, 1).OnComplete(Mark("second")))
                            .OnComplete(Mark("end"))
                            .OnKill(Mark("kill"));
    // Just 0.1 s in, so the first part is still running and the later ones have not begun.
    h.Frames(6);
    seq.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    // Completion still walks the parts in their order, all in the current frame, before the
    // sequence reports its own end and then its kill.
    EXPECT_EQ(events,
              (std::vector<std::string>{"first@6", "between@6", "second@6", "end@6", "kill@6"}));
    EXPECT_FALSE(first.IsAlive());

    // Without completion the parts stay where they are.
    float c = 0;
    Tween part = Value(c, 1, 1);
    TweenSequence other = Tweens::Sequence().Append(part);
    h.Seconds(0.5f);
    other.Kill();
    // Enough time for a part that had been set free to reach 1; it has to stay at 0.5 instead.
    h.Seconds(1);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    EXPECT_FALSE(part.IsAlive());
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored) {
    Log::Clear();
    float v = 0;
    Tween part = Value(v, 1, 1);
    TweenSequence a = Tweens::Sequence().Append(part);
    TweenSequence b = Tweens::Sequence().Append(part);  // already in a
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    part.Kill();  // controlled through its sequence
    EXPECT_TRUE(part.IsAlive());
    h.Frames(1);
    // The rejected part must not lengthen the sequence, hence the duration of 1 below.
    a.Append(Value(v, 2, 1));  // a has started
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
    Tween forever = Value(v, 3, 1).SetLoops(-1);
    TweenSequence c = Tweens::Sequence().Append(forever);
    // An endless part would leave the sequence without an end, so it counts as one loop of 1 s.
    EXPECT_FLOAT_EQ(c.Duration(), 1.0f);
    // One message for each misuse: the reused part, the killed part, the late append and the
    // endless loop.
    EXPECT_EQ(Log::Count("Tween:"), 4);
}

TEST_F(SequenceTest, NestedSequencesAndPartsWhoseTargetDies) {
    GameObject* doomed = GameObject::Create("Doomed");
    float v = 0;
    TweenSequence inner =
        Tweens::Sequence()
            .Append(Tweens::LocalMoveX(doomed->GetTransform(), 5, 1).OnComplete(Mark("doomed")))
            .Append(Value(v, 1, 0.5f));
    Tweens::Sequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .AppendCallback(Mark("after"))
        .OnComplete(Mark("outer end"));
    // The inner sequence started at 0.5 s, so its first move is half done when the target goes.
    h.Seconds(1);
    DestroyImmediate(doomed);
    h.Seconds(1.5f);
    EXPECT_EQ(v, 1.0f);
    // The dead part keeps its slot of time but never reports completion: 0.5 + 1 + 0.5 s is still
    // frame 120.
    EXPECT_EQ(events, (std::vector<std::string>{"after@120", "outer end@120"}));
}

}  // namespace
