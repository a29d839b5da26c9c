/*
 * Moves a tween along its timeline and ends it. Frame steps and completing kills alike go through
 * Goto(), which turns a position into a loop number and a fraction of that loop, eases the
 * fraction and hands it to Apply(). The code it calls on the way may kill the tween, so dead_ is
 * read again after each such call. Kill() and DieQuietly() differ in whether onKill runs; both
 * then drop the callbacks and call OnDeath() last.
 */
#include "stage/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "stage/core/dispatch.h"
#include "stage/core/log.h"
#include "stage/tween/animation_curve.h"

namespace stage {
namespace {
// Frame times add up in float steps; positions this close to a boundary count as on it.
constexpr double kEpsilon = 1e-5;
}  // namespace

namespace detail {
TweenCallback BindCallback(TweenCallback fn, Owner owner) {
    if (!fn) return nullptr;
    return [fn = std::move(fn), owner = std::move(owner)] {
        DispatchOwned("tween callback", owner, fn);
    };
}
}  // namespace detail

void TweenNode::SetTarget(const Object* target) {
    target_ = target;
    // TargetAlive() asks this token, so target_ need not be touched to learn that the object is
    // gone.
    targetLife_ = target ? target->LifeToken() : nullptr;
    hasTarget_ = target != nullptr;
}

const Object* TweenNode::Target() const {
    return hasTarget_ && TargetAlive() ? target_ : nullptr;
}

double TweenNode::FullDuration() const {
    if (Forever()) return std::numeric_limits<double>::infinity();
    // The delay counts once and zero loops count as one: delay 0.2, duration 0.5 and 3 loops give
    // 1.7.
    return delay + LoopDuration() * std::max(loops, 1);
}

int TweenNode::CompletedLoops() const {
    return completed_ ? std::max(loops, 1) : loop_;
}

float TweenNode::EaseProgress(float t) const {
    if (curve && !curve->Empty()) return curve->EvaluateNormalized(t);
    return Easing::Evaluate(ease, t, overshoot);
}

void TweenNode::Fire(const std::shared_ptr<const TweenCallback>& callback) const {
    if (!callback) return;
    // ReleaseCallbacks() or a replaced setting may drop the member during the call; this copy
    // keeps the running function alive.
    std::shared_ptr<const TweenCallback> keep = callback;
    if (hasTarget_) {
        Dispatch("tween callback", target_, [&] { (*keep)(); });
        return;
    }
    Owner owner = owner_;  // the callback may end this tween
    Dispatch("tween callback", owner, [&] { (*keep)(); });
}

void TweenNode::Goto(double position, bool fire) {
    if (dead_) return;
    if (!TargetAlive()) {
        DieQuietly();
        return;
    }
    const double full = FullDuration();
    // Snapping makes the end test below exact: with a full length of 0.7, position 0.699995
    // becomes 0.7.
    if (position >= full - kEpsilon) position = full;
    position_ = std::max(0.0, position);

    if (!started_) {
        if (position_ < delay - kEpsilon) return;
        started_ = true;
        if (!Startup()) {
            DieQuietly();
            return;
        }
        if (fire) Fire(onStart);
        if (dead_) return;
        if (!TargetAlive()) {
            DieQuietly();
            return;
        }
    }

    // Which loop, and how far into it.
    const double t = std::max(0.0, position_ - delay);
    const double d = LoopDuration();
    const int count = Forever() ? 0 : std::max(loops, 1);
    int loop = 0;
    double frac = 1;
    if (d <= 0) {
        // frac stays 1 here and in the next branch, so the end belongs to the last loop. With d =
        // 0.5 and 3 loops, t = 1.5 gives loop 2 at 1, where the division would give loop 3 at 0.
        loop = Forever() ? 0 : count - 1;
    } else if (!Forever() && t >= d * count - kEpsilon) {
        loop = count - 1;
    } else {
        double q = t / d;
        loop = int(std::floor(q));
        frac = q - loop;
    }

    // A long step may pass several loops, and each gets its own call. Going backwards skips this
    // and just sets loop_.
    while (loop_ < loop) {
        OnLoopEnd(loop_);
        if (dead_) return;
        ++loop_;
    }
    loop_ = loop;

    // Odd yoyo loops are mirrored before easing: 0.4 of the way into loop 1 eases 0.6.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(EaseProgress(float(backwards ? 1.0 - frac : frac)), loop);
    if (dead_) return;
    if (fire) Fire(onUpdate);
    if (dead_) return;

    if (position_ >= full) {
        if (!completed_) {
            completed_ = true;
            if (fire) Fire(onComplete);
        }
    } else {
        // Going back from the end re-arms completion, so onComplete can run again.
        completed_ = false;
    }
}

void TweenNode::Kill(bool complete) {
    // A kill asked for while completing waits for the completion, which kills anyway.
    if (dead_ || completing_) return;
    if (complete && !Forever()) {
        completing_ = true;
        Goto(FullDuration(), true);
        completing_ = false;
        // Goto() found the target dead and ended the tween quietly, so onKill must not run.
        if (dead_) return;
    }
    // Set before onKill runs, so a Kill() from inside that callback returns at once.
    dead_ = true;
    Fire(onKill);
    ReleaseCallbacks();
    OnDeath();
}

void TweenNode::DieQuietly() {
    if (dead_) return;
    dead_ = true;
    ReleaseCallbacks();
    OnDeath();
}

void TweenNode::ReleaseCallbacks() {
    // Callbacks often hold handles to their own tween: dropping them breaks the cycle.
    onStart.reset();
    onUpdate.reset();
    onComplete.reset();
    onKill.reset();
}

}  // namespace stage
