// Tween callbacks bound to an owner: never run once it is gone, while the tween goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class CallbackOwner : public Component {
    STAGE_COMPONENT(CallbackOwner, Component)
};
STAGE_REGISTER(CallbackOwner) {}

class BoundTweenCallbacks : public ::testing::Test {
protected:
    // Declared first, so it is built before the two initialisers below create their objects and is
    // destroyed after the other members.
    Harness h;
    Transform* t = GameObject::Create("Moved")->GetTransform();
    CallbackOwner* owner = GameObject::Create("Owner")->AddComponent<CallbackOwner>();
    std::vector<std::string> ran;
    // The closure keeps its own copy of the label and writes to the fixture, never to the owner. A
    // callback that wrongly ran after the owner's death would therefore show up in `ran` instead
    // of touching freed memory.
    TweenCallback Mark(const std::string& label) {
        return [this, label] { ran.push_back(label); };
    }
};

TEST_F(BoundTweenCallbacks, NoneRunsOnceTheOwnerIsGoneAndTheTweenStillReachesItsEnd) {
    Tween kept = Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).OnUpdate(Mark("kept update"));
    Tween move = Tweens::LocalMoveY(t, 2, 1)
                     .SetDelay(0.5f)
                     .OnStart(Mark("start"), owner)
                     .OnUpdate(Mark("update"), owner)
                     .OnComplete(Mark("complete"), owner);
    Tween killed = Tweens::Scale(t, 2, 1).OnKill(Mark("kill"), owner);
    TweenSequence seq =
        Tweens::Sequence().AppendInterval(0.5f).AppendCallback(Mark("sequence"), owner);
    Tween delayed = Tweens::DelayedCall(0.5f, {}).OnComplete(Mark("delayed"), owner);
    h.Frames(1);
    // Drops what ran while the owner was alive, so everything found in the list later came after
    // its destruction.
    ran.clear();
    DestroyImmediate(owner);
    h.Seconds(0.2f);
    // At about 0.2 s of a 1 s tween, so the kill callback is provoked by this call and not by the
    // tween ending.
    killed.Kill();
    // Long enough for the delayed move, which needs 0.5 s of delay and 1 s of movement.
    h.Seconds(2);
    // Equal counts mean that no other label is present. An empty list would pass too, which the
    // next check rules out.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "kept update"), int(ran.size()))
        << "only the unbound callback ran";
    EXPECT_FALSE(ran.empty());
    EXPECT_EQ(t->LocalPosition().y, 2.0f) << "the tween went on to its end";
    EXPECT_TRUE(move.IsComplete());
}

TEST_F(BoundTweenCallbacks, RunWhileTheOwnerLivesAsTheOwnersCode) {
    int later = 0;
    Tweens::LocalMoveX(t, 1, 0.1f)
        .OnComplete(
            [&] {
                ran.push_back("complete");
                // Due about 0.1 s after the completion, so it is still pending at 0.15 s when the
                // owner is destroyed, and the 0.5 s that follow would have reached it.
                h.GetEngine().Calls().Run(0.1f, [&] { ++later; });  // owned by `owner`
            },
            owner);
    h.Seconds(0.15f);
    EXPECT_EQ(ran, (std::vector<std::string>{"complete"}));
    DestroyImmediate(owner);
    h.Seconds(0.5f);
    EXPECT_EQ(later, 0);
}

TEST_F(BoundTweenCallbacks, AnOwnerDestroyedDuringAStepMissesTheRestOfIt) {
    // Both tweens end in the same step; the first one's completion destroys the owner of
    // the second one's completion, and of its own later callbacks.
    CallbackOwner* other = GameObject::Create("Other")->AddComponent<CallbackOwner>();
    Tweens::LocalMoveX(t, 1, 0.1f)
        .OnUpdate(
            [&] {
                // The x value equals 1 only once the move has reached its end, so the owner dies
                // in the final step, after this update and before the completions.
                if (t->LocalPosition().x == 1.0f) DestroyImmediate(other);
            },
            owner)
        .OnComplete(Mark("first complete"), other);
    Tweens::LocalMoveY(t, 1, 0.1f).OnComplete(Mark("second complete"), other);
    Tweens::Scale(t, 2, 0.1f).OnComplete(Mark("third complete"), owner);
    h.Seconds(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"third complete"}));
}

}  // namespace
