/*
 * Reads and changes a tween through its handle by forwarding to the shared node. Duration() and
 * Elapsed() answer zero for an empty handle, and the setters go through Editable(), so they do
 * nothing on an empty handle or a dead node. A node held by a sequence also refuses a kill or a
 * change of delay or loops, with a warning.
 */
#include "stage/tween/tween.h"

#include <limits>

#include "stage/core/log.h"
#include "stage/tween/animation_curve.h"

namespace stage::detail {
namespace {
bool TimingLocked(const TweenNode& n, const char* what) {
    if (n.Nested()) {
        Log::Warning(std::string("Tween: ") + what + " of a " + n.KindName() +
                     " tween inside a sequence cannot change");
        return true;
    }
    return false;
}
}  // namespace

float TweenHandleBase::Duration(bool includeLoops) const {
    if (!node_) return 0;
    if (!includeLoops) return float(node_->LoopDuration());
    if (node_->Forever()) return std::numeric_limits<float>::infinity();
    // With a delay of 0.2, loops of 0.5 and 3 loops, FullDuration() is 1.7 and the result is 1.5.
    return float(node_->FullDuration() - node_->delay);
}

float TweenHandleBase::Elapsed() const {
    if (!node_) return 0;
    return float(std::max(0.0, node_->Position() - node_->delay));
}

void TweenHandleBase::Kill(bool complete) {
    if (!node_ || node_->Dead()) return;
    if (node_->Nested()) {
        Log::Warning(std::string("Tween: a ") + node_->KindName() +
                     " tween inside a sequence is killed through its sequence");
        return;
    }
    node_->Kill(complete);
}

void TweenHandleBase::Pause() {
    if (auto* n = Editable()) n->paused = true;
}

void TweenHandleBase::Play() {
    if (auto* n = Editable()) n->paused = false;
}

void TweenHandleBase::DoSetEase(Ease ease, float overshoot) {
    if (auto* n = Editable()) {
        n->ease = ease;
        n->overshoot = overshoot;
        // EaseProgress() prefers a curve over the ease, so a curve left here would hide the new
        // setting.
        n->curve.reset();
    }
}

void TweenHandleBase::DoSetEase(const AnimationCurve& curve) {
    auto* n = Editable();
    if (!n) return;
    // Progress is mapped onto the time between the first and last key, so that span must be longer
    // than zero.
    if (curve.Keys().size() < 2 || curve.EndTime() <= curve.StartTime()) {
        Log::Warning(std::string("Tween: an easing curve needs two keys at different times; the ") +
                     n->KindName() + " tween eases linearly");
        n->ease = Ease::Linear;
        n->curve.reset();
        return;
    }
    // The tween keeps its own copy, so later edits to the caller's curve do not reach it.
    n->curve = std::make_shared<AnimationCurve>(curve);
}

void TweenHandleBase::DoSetDelay(float seconds) {
    auto* n = Editable();
    if (!n || TimingLocked(*n, "the delay")) return;
    // A negative or NaN value fails the comparison and becomes 0.
    n->delay = seconds > 0 ? seconds : 0.0f;
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) {
    auto* n = Editable();
    if (!n || TimingLocked(*n, "the loops")) return;
    // For example, -5 becomes -1, 0 becomes 1 and 3 stays 3.
    n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    n->loopType = type;
}

void TweenHandleBase::DoFrom() {
    auto* n = Editable();
    if (!n) return;
    if (n->Started()) {
        Log::Warning(std::string("Tween: From() on a ") + n->KindName() +
                     " tween that already started");
        return;
    }
    // ApplyFrom() may read and write the target at once. A value tween also reads `relative`
    // there, so SetRelative() has to come before From().
    if (!n->TargetAlive()) return;
    if (!n->ApplyFrom())
        Log::Warning(std::string("Tween: a ") + n->KindName() + " tween cannot run From()");
}

void TweenHandleBase::DoSetTarget(const Object* target) {
    if (auto* n = Editable()) n->SetTarget(target);
}

void TweenHandleBase::DoSet(std::shared_ptr<const TweenCallback> TweenNode::*slot,
                            TweenCallback fn) {
    auto* n = Editable();
    if (!n) return;
    // An empty function is stored as null, which Fire() skips; calling it would throw.
    n->*slot = fn ? std::make_shared<const TweenCallback>(std::move(fn)) : nullptr;
}

}  // namespace stage::detail
