// Timing, loops, kills, callbacks and targets of single tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/tween/animation_curve.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Harness h;
    GameObject* obj = GameObject::Create("Obj");
    Transform* t = obj->GetTransform();
    // Declared after the harness, so the manager is fetched once the harness is up.
    TweenManager& tweens = TweenManager::Get();
};

// A value from 0 to 10 over one second.
Tween Ten(float& v) {
    // The tween keeps a reference to v, so v must outlive it. It starts from whatever v holds at
    // its start, so the range is 0 to 10 for a zeroed variable only.
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear);
}

TEST_F(TweenTest, MoveReachesItsEndExactlyAtItsDuration) {
    t->SetPosition({1, 2, 0});
    Tween move = Tweens::Move(t, {4, -1, 0.5f}, 1.0f).SetEase(Ease::Linear);
    h.Frames(30);
    EXPECT_NEAR(t->Position().x, 2.5f, 1e-4f);
    // Frame 59 is the last one before the end. With frame 60 this pins the finish to a single
    // frame, neither early nor late by one.
    h.Frames(29);
    EXPECT_TRUE(move.IsAlive());
    EXPECT_NE(t->Position(), (Vec3{4, -1, 0.5f}));
    h.Frames(1);
    // Compared exactly: the last update has to write the end value itself and not an interpolation
    // close to it.
    EXPECT_EQ(t->Position(), (Vec3{4, -1, 0.5f}));
    EXPECT_FALSE(move.IsAlive());
    EXPECT_TRUE(move.IsComplete());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::LocalMoveX(t, 4, 1.0f);
    h.Seconds(0.5f);
    // At half time OutQuad stands at 0.75, and 4 * 0.75 is 3; a linear ease would give 2.
    EXPECT_NEAR(t->LocalPosition().x, 3.0f, 1e-3f);
}

TEST_F(TweenTest, DelayRunsOnceAndOnStartComesWhenTheTweenFirstMoves) {
    int starts = 0;
    Tween move = Tweens::LocalMoveX(t, 10, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.5f)
                     .SetLoops(2, LoopType::Restart)
                     .OnStart([&] { ++starts; });
    // Two loops of 1 s; the delay is not counted.
    EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
    h.Frames(10);
    t->SetLocalPosition({4, 0, 0});  // moved while waiting: the tween starts from here
    h.Frames(19);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t->LocalPosition().x, 4.0f);
    h.Frames(1);  // 0.5 s
    EXPECT_EQ(starts, 1);
    h.Frames(30);  // half of the first loop
    EXPECT_NEAR(t->LocalPosition().x, 7.0f, 1e-3f);
    // Restart goes back to 4, where the first loop began, so the middle is 7 again.
    h.Frames(60);  // half of the second loop: no second delay
    EXPECT_NEAR(t->LocalPosition().x, 7.0f, 1e-3f);
    EXPECT_EQ(move.CompletedLoops(), 1);
    // 150 frames in all: 0.5 s of delay and two loops of 1 s.
    h.Frames(30);  // 2.5 s
    EXPECT_FALSE(move.IsAlive());
    EXPECT_EQ(t->LocalPosition().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

// The value is the one expected after the given seconds, for a tween from 0 to 10 whose loops last
// 1 s.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    float seconds;
    float value;
    bool alive;
};

TEST(TweenLoops, RestartYoyoAndIncrementalLoops) {
    // A yoyo's way back runs the same curve in reverse: at 1.25 s it is at position 0.75, where
    // OutQuad gives 0.9375, hence 9.375. Easing the return afresh would give 5.625. Incremental
    // loops start where the last one ended, so 4.5 loops reach 45.
    const LoopCase cases[] = {
        {"restart mid second loop", LoopType::Restart, 2, Ease::Linear, 1.5f, 5, true},
        {"restart ends at the end", LoopType::Restart, 2, Ease::Linear, 2.0f, 10, false},
        {"yoyo on its way back", LoopType::Yoyo, 2, Ease::Linear, 1.25f, 7.5f, true},
        {"yoyo of two ends at the start", LoopType::Yoyo, 2, Ease::Linear, 2.0f, 0, false},
        {"yoyo of three ends at the end", LoopType::Yoyo, 3, Ease::Linear, 3.0f, 10, false},
        {"yoyo plays the ease backwards", LoopType::Yoyo, 2, Ease::OutQuad, 1.25f, 9.375f, true},
        {"incremental continues", LoopType::Incremental, 3, Ease::Linear, 1.5f, 15, true},
        {"incremental ends summed", LoopType::Incremental, 3, Ease::Linear, 3.0f, 30, false},
        {"restart for ever", LoopType::Restart, -1, Ease::Linear, 10.25f, 2.5f, true},
        {"yoyo for ever", LoopType::Yoyo, -1, Ease::Linear, 11.25f, 7.5f, true},
        {"incremental for ever", LoopType::Incremental, -1, Ease::Linear, 4.5f, 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        float v = 0;
        // The later SetEase replaces the linear ease that the helper has set.
        Tween tw = Ten(v).SetEase(c.ease).SetLoops(c.loops, c.type);
        h.Seconds(c.seconds);
        EXPECT_NEAR(v, c.value, 1e-3f);
        EXPECT_EQ(tw.IsAlive(), c.alive);
    }
}

// A row says what the value and the callbacks look like after half a second and a kill, with or
// without completion.
struct KillCase {
    const char* name;
    LoopType type;
    int loops;
    float delay;
    bool complete;
    float value;  // after 0.5 s and the kill
    int starts, completes;
};

TEST(TweenKill, KillLeavesTheValueAndCompletionJumpsToTheEndOfAllLoops) {
    // Completion goes to the end of the last loop: 30 for three incremental loops, 0 for a yoyo of
    // two. During the delay it still reports a start first. An endless tween has no end to go to,
    // so it stays at 5 and no completion is reported.
    const KillCase cases[] = {
        {"kill", LoopType::Restart, 1, 0, false, 5, 1, 0},
        {"complete", LoopType::Restart, 1, 0, true, 10, 1, 1},
        {"complete incremental", LoopType::Incremental, 3, 0, true, 30, 1, 1},
        {"complete yoyo", LoopType::Yoyo, 2, 0, true, 0, 1, 1},
        {"complete before the delay", LoopType::Restart, 1, 2, true, 10, 1, 1},
        {"kill before the delay", LoopType::Restart, 1, 2, false, 0, 0, 0},
        {"complete a tween looping for ever", LoopType::Restart, -1, 0, true, 5, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        float v = 0;
        int starts = 0, completes = 0, kills = 0;
        Tween tw = Ten(v).SetLoops(c.loops, c.type).SetDelay(c.delay);
        tw.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        h.Seconds(0.5f);
        tw.Kill(c.complete);
        EXPECT_NEAR(v, c.value, 1e-3f);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tw.IsAlive());
        EXPECT_EQ(TweenManager::Get().Count(), 0);
        // A killed tween must neither write its value again nor report a second kill.
        h.Seconds(1);
        EXPECT_NEAR(v, c.value, 1e-3f);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* other = GameObject::Create("Other");
    float fill = 0;
    Tweens::LocalMoveX(t, 2, 1).SetEase(Ease::Linear);
    Tweens::Scale(t, 3, 1).SetDelay(5);
    TweenFloat(
        obj, [&] { return fill; }, [&](float f) { fill = f; }, 1, 1);
    Tween keep = Tweens::LocalMoveX(other->GetTransform(), 5, 1);
    Tweens::To([&] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);  // no target
    // Two tweens on the transform, one on the object, one on the other object's transform and one
    // without a target.
    EXPECT_EQ(tweens.Count(), 5);
    EXPECT_TRUE(tweens.IsTweening(t));
    EXPECT_EQ(tweens.TweensOf(t).size(), 2u);
    h.Seconds(0.5f);

    // Targets are matched as given: the tween on the game object is not touched, although the
    // transform belongs to it.
    EXPECT_EQ(tweens.CompleteTarget(t), 2);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_EQ(t->LocalScale(), (Vec3{3, 3, 3}));  // completed though still in its delay
    EXPECT_FALSE(tweens.IsTweening(t));
    EXPECT_TRUE(tweens.IsTweening(obj));
    EXPECT_EQ(tweens.KillTarget(obj), 1);
    EXPECT_LT(fill, 1.0f);
    // Null matches nothing, not even the tween that was made without a target.
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    // Left over are the one on the other transform and the one without a target.
    EXPECT_EQ(tweens.Count(), 2);
    EXPECT_TRUE(keep.IsAlive());
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesQuietly) {
    std::vector<std::string> calls;
    Tween move = Tweens::LocalMoveX(t, 2, 1)
                     .OnUpdate([&] { calls.push_back("update"); })
                     .OnComplete([&] { calls.push_back("complete"); })
                     .OnKill([&] { calls.push_back("kill"); });
    Tween later = Tweens::Scale(t, 2, 1).SetDelay(3).OnStart([&] { calls.push_back("start"); });
    h.Frames(30);
    // Forgets the updates up to now, so that what the list holds later was called after the
    // destruction.
    calls.clear();
    DestroyImmediate(obj);
    // The handle has to be dead at once, before another frame runs.
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(tweens.IsTweening(t));
    EXPECT_EQ(tweens.Count(), 0);
    // Longer than the 3 s delay of the second tween, which would have started by now.
    h.Seconds(5);
    EXPECT_TRUE(calls.empty());
    move.Kill(true);  // a dead handle ignores it
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(later.IsStarted());

    // Destroyed at the end of a frame, from inside its own callback.
    GameObject* b = GameObject::Create("B");
    int updates = 0;
    Tweens::LocalMoveX(b->GetTransform(), 2, 1).OnUpdate([&] {
        // Destroy takes effect at the end of the frame, so the third update still finishes and a
        // fourth must not come.
        if (++updates == 3) Destroy(b);
    });
    h.Frames(10);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, NewTweensFromCallbacksStartNextFrameAndKillsTakeEffectAtOnce) {
    float a = 0, b = 0, c = 0;
    auto to = [](float& v, float end) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, 0.5f)
            .SetEase(Ease::Linear);
    };
    // Declared before the first tween because its callback captures the handle by reference; it is
    // filled in below, before a frame runs.
    Tween second;
    // The first tween's first update kills the second before it moves.
    to(a, 1).OnUpdate([&] { second.Kill(); }).OnComplete([&] { to(c, 30); });
    // Made after the first tween and so updated after it: the kill arrives in the same frame,
    // before this one has written anything.
    second = to(b, 1);
    h.Frames(1);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(second.IsAlive());
    // Frame 30 completes the first tween at 0.5 s. The tween made in its callback is counted
    // already but has not moved.
    h.Frames(29);  // the first completes and makes the third
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(tweens.Count(), 1);
    h.Frames(1);
    EXPECT_NEAR(c, 1.0f, 1e-3f);  // one frame of 0.5 s to 30
}

TEST_F(TweenTest, CallbacksMayCompleteTheirOwnTweenOrItsNeighbours) {
    int completes = 0, kills = 0;
    // A fade that completes the running fades of its target before it starts its own.
    Tween first = Tweens::LocalMoveX(t, 5, 1).OnComplete([&] { ++completes; });
    // This tween belongs to the same target, so the call meets it while it is itself completing,
    // along with the move that is still running.
    Tweens::Scale(t, 2, 0.1f).OnComplete([&] { tweens.CompleteTarget(t); });
    h.Seconds(0.2f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->LocalPosition().x, 5.0f);
    EXPECT_FALSE(first.IsAlive());

    // Completing itself from OnUpdate completes once.
    Tween self;
    self = Tweens::LocalMoveY(t, 3, 1)
               .OnUpdate([&] { self.Complete(); })
               .OnComplete([&] { ++completes; })
               .OnKill([&] { ++kills; });
    // The first frame completes the tween from its own update; the second shows that it does not
    // happen again.
    h.Frames(2);
    // One completion from the first move and one from this tween.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(t->LocalPosition().y, 3.0f);
}

TEST_F(TweenTest, FromRelativeAndUnscaledTime) {
    t->SetLocalPosition({2, 0, 0});
    // The given position becomes the start and the current one, 2, the end.
    Tweens::LocalMove(t, {8, 0, 0}, 1).From();
    EXPECT_EQ(t->LocalPosition().x, 8.0f);  // at once
    h.Seconds(1);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);

    Tweens::LocalMove(t, {1, 1, 0}, 1).SetRelative().SetDelay(0.5f);
    h.Frames(5);
    t->SetLocalPosition({5, 0, 0});  // relative to where it is when it starts
    // Frames 5 and on add up to more than the 0.5 s delay and the 1 s move; the offset is added to
    // 5, giving 6.
    h.Seconds(1.5f);
    EXPECT_EQ(t->LocalPosition(), (Vec3{6, 1, 0}));

    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    Ten(scaled);
    // This tween runs on unscaled time, so a time scale of 0 does not hold it up as it does the
    // other.
    Ten(unscaled).SetUpdate(true);
    h.Seconds(1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 10.0f);
}

TEST_F(TweenTest, EaseByCurveAndPause) {
    float v = 0;
    // Climbs to 1 by the middle and stays flat, so the value is at 10 after half the time and
    // remains there.
    AnimationCurve quick({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    Tween tw = Ten(v).SetEase(quick);
    h.Seconds(0.5f);
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    h.Seconds(0.25f);
    EXPECT_NEAR(v, 10.0f, 1e-3f);

    float w = 0;
    Tween paused = Ten(w);
    h.Seconds(0.5f);
    // The pause outlasts the half second still to run, so a tween that kept counting would have
    // finished.
    paused.Pause();
    h.Seconds(2);
    EXPECT_NEAR(w, 5.0f, 1e-3f);
    EXPECT_TRUE(paused.IsAlive());
    paused.Play();
    // Exactly the remaining half: the time spent paused is not made up.
    h.Seconds(0.5f);
    EXPECT_EQ(w, 10.0f);

    Log::Clear();
    Ten(w).SetEase(AnimationCurve());  // too few keys
    EXPECT_TRUE(Log::Contains("easing curve"));
}

TEST_F(TweenTest, BadTargetsLogAndGiveDeadHandles) {
    Log::Clear();
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsAlive());
    EXPECT_FALSE(Tweens::PunchScale(nullptr, {1, 1, 1}, 1).IsAlive());
    EXPECT_FALSE(Tweens::Path(t, {}, 1).IsAlive());
    // One message for each refused call: two null targets and a path without waypoints.
    EXPECT_EQ(Log::Count("Tween:"), 3);
    EXPECT_EQ(tweens.Count(), 0);
    // A dead handle takes settings and kills without effect.
    Tween none;
    // The setters have to return a usable handle even when it is dead, or the chain would break.
    none.SetDelay(1).SetLoops(3).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(none.IsAlive());
}

}  // namespace
