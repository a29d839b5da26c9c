#pragma once
// Handles to tweens. A tween is owned by the TweenManager; a handle only reaches it and
// reads as dead once the tween was killed, completed or lost its target. Settings chain:
//
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] {...});
//
// Settings belong before the tween starts (delay, loops, relative, From); changing them on
// a dead handle does nothing.
//
// A callback may be bound to an owner, usually the component that sets it:
//
//   Tweens::Fade(image, 0, 0.3f).OnComplete([this] { Hide(); }, this);
//
// It then runs as the owner's code and never once the owner is destroyed, while the tween
// itself goes on (it dies with its target). An unbound callback runs as the code of the
// tween's target (or, without one, of the code that made the tween).
#include <functional>
#include <memory>

#include "stage/core/math.h"
#include "stage/tween/easing.h"
#include "stage/tween/tween_node.h"

namespace stage {

class AnimationCurve;
class Object;

namespace detail {

class TweenHandleBase {
public:
    // True until the tween is killed, completed or loses its target.
    bool IsAlive() const { return node_ && !node_->Dead() && node_->TargetAlive(); }
    explicit operator bool() const { return IsAlive(); }
    bool IsPlaying() const { return IsAlive() && !node_->paused; }
    bool IsStarted() const { return node_ && node_->Started(); }
    // True once the tween reached its end (it stays true after its death).
    bool IsComplete() const { return node_ && node_->Completed(); }

    float Delay() const { return node_ ? node_->delay : 0.0f; }
    // One loop, or every loop with `includeLoops` (infinity when looping for ever).
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay.
    float Elapsed() const;
    int CompletedLoops() const { return node_ ? node_->CompletedLoops() : 0; }
    const Object* Target() const { return node_ ? node_->Target() : nullptr; }

    // Ends the tween (see TweenNode::Kill). A tween inside a sequence is controlled
    // through its sequence.
    void Kill(bool complete = false);
    // Jumps to the end state and ends the tween: Kill(true).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    TweenNode* Node() const { return node_.get(); }
    const std::shared_ptr<TweenNode>& Shared() const { return node_; }
    bool operator==(const TweenHandleBase& o) const { return node_ == o.node_; }

protected:
    TweenHandleBase() = default;
    explicit TweenHandleBase(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    // A node that settings may change (alive and not yet inside a sequence for timing).
    TweenNode* Editable() const { return node_ && !node_->Dead() ? node_.get() : nullptr; }
    void DoSetEase(Ease ease, float overshoot);
    void DoSetEase(const AnimationCurve& curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoFrom();
    void DoSetTarget(const Object* target);
    void DoSet(std::shared_ptr<const TweenCallback> TweenNode::*slot, TweenCallback fn);

    std::shared_ptr<TweenNode> node_;
};

template <class Self>
class TweenHandle : public TweenHandleBase {
public:
    Self& SetEase(Ease ease, float overshoot = Easing::kBackOvershoot) {
        DoSetEase(ease, overshoot);
        return self();
    }
    // Eases by the curve, sampled from its first to its last key.
    Self& SetEase(const AnimationCurve& curve) {
        DoSetEase(curve);
        return self();
    }
    // Seconds before the first loop; the delay runs once.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // Number of loops (-1: for ever); a yoyo counts each direction as a loop.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // Unscaled time instead of game time.
    Self& SetUpdate(bool unscaledTime) {
        if (auto* n = Editable()) n->unscaled = unscaledTime;
        return self();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (auto* n = Editable()) n->relative = relative;
        return self();
    }
    // Runs from the given end value to the current one (the target jumps there at once).
    Self& From() {
        DoFrom();
        return self();
    }
    // The object that KillTarget() matches and whose death ends the tween.
    Self& SetTarget(const Object* target) {
        DoSetTarget(target);
        return self();
    }
    // When it first moves, after its delay.
    Self& OnStart(TweenCallback fn) {
        DoSet(&TweenNode::onStart, std::move(fn));
        return self();
    }
    Self& OnStart(TweenCallback fn, Owner owner) {
        DoSet(&TweenNode::onStart, BindCallback(std::move(fn), std::move(owner)));
        return self();
    }
    // After every step.
    Self& OnUpdate(TweenCallback fn) {
        DoSet(&TweenNode::onUpdate, std::move(fn));
        return self();
    }
    Self& OnUpdate(TweenCallback fn, Owner owner) {
        DoSet(&TweenNode::onUpdate, BindCallback(std::move(fn), std::move(owner)));
        return self();
    }
    // When it reaches its end (also when killed with completion).
    Self& OnComplete(TweenCallback fn) {
        DoSet(&TweenNode::onComplete, std::move(fn));
        return self();
    }
    Self& OnComplete(TweenCallback fn, Owner owner) {
        DoSet(&TweenNode::onComplete, BindCallback(std::move(fn), std::move(owner)));
        return self();
    }
    // When it ends for any reason other than losing its target.
    Self& OnKill(TweenCallback fn) {
        DoSet(&TweenNode::onKill, std::move(fn));
        return self();
    }
    Self& OnKill(TweenCallback fn, Owner owner) {
        DoSet(&TweenNode::onKill, BindCallback(std::move(fn), std::move(owner)));
        return self();
    }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace detail

class Tween final : public detail::TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}

    // A value read by `get` and written by `set`, from its value at the start to `end`.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration);
};

}  // namespace stage
