#pragma once
// The step object behind every tween handle. A node has a timeline of
// delay + duration x loops seconds; Goto(position) puts it at a point of that timeline:
// it starts (capturing its start values and running OnStart) once the delay has passed,
// applies the eased value of the current loop, runs OnUpdate and, at the end, OnComplete.
// The TweenManager advances top-level nodes once per frame; a sequence advances the nodes
// it holds.
//
// A kind of tween overrides Startup() (read the start values from the target) and Apply()
// (write the value for an eased progress within a loop).
#include <functional>
#include <limits>
#include <memory>

#include "stage/core/owner.h"
#include "stage/tween/easing.h"

namespace stage {

class AnimationCurve;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // loops run forwards and backwards in turn; each direction is a loop
    Incremental,  // every loop starts where the last one ended
};

using TweenCallback = std::function<void()>;

namespace detail {
// `fn` bound to `owner`: it runs as the owner's code, and not at all once the owner is gone.
TweenCallback BindCallback(TweenCallback fn, Owner owner);
}  // namespace detail

class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // ---- Settings (change them before the tween starts) ----
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kBackOvershoot;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    bool unscaled = false;
    bool relative = false;
    bool paused = false;

    std::shared_ptr<const TweenCallback> onStart, onUpdate, onComplete, onKill;

    // The object whose death ends the tween quietly, and that KillTarget() matches.
    void SetTarget(const Object* target);
    // Null when there is none or it was destroyed.
    const Object* Target() const;
    bool HasTarget() const { return hasTarget_; }
    // The owner of a tween without a target: its death (or its scene's unloading) ends the
    // tween quietly. Set when the tween is made: the code running then. A tween with a target
    // belongs to it. Callbacks run as the owner's (or the target's) code.
    void SetOwner(Owner owner) { owner_ = std::move(owner); }
    // True while the target lives (or, without a target, the owner).
    bool TargetAlive() const { return hasTarget_ ? targetLife_->alive : owner_.Alive(); }

    // Makes the tween run from `end` to the current value; applies the start value at once.
    // False when the kind has no such form.
    virtual bool ApplyFrom() { return false; }
    // A short name for log lines ("move", "sequence").
    virtual const char* KindName() const { return "tween"; }

    // ---- State ----
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Dead() const { return dead_; }
    bool Nested() const { return nested_; }
    bool Forever() const { return loops < 0; }
    // Position on the timeline, delay included.
    double Position() const { return position_; }
    // Loops fully played.
    int CompletedLoops() const;
    // Length of one loop.
    virtual double LoopDuration() const { return duration; }
    // delay + duration x loops (infinity when looping for ever).
    double FullDuration() const;

    // ---- Driving ----
    void Advance(double dt) { Goto(position_ + dt, true); }
    // Puts the tween at `position` of its timeline. Without `fire` no callbacks run (a
    // sequence playing backwards).
    void Goto(double position, bool fire);
    // Ends the tween and runs OnKill. With `complete` a finite tween first jumps to its
    // end state across all loops and runs OnComplete; one that loops for ever stops where
    // it is.
    void Kill(bool complete);
    // Ends the tween without any callback (its target is gone, or its sequence died).
    void DieQuietly();
    // Held by a sequence: no longer driven by the manager.
    void MarkNested() { nested_ = true; }

protected:
    // Reads the start values; false when the target is gone.
    virtual bool Startup() { return true; }
    // Writes the value for the eased progress `eased` of loop `loop` (0-based).
    virtual void Apply(float eased, int loop) = 0;
    // Called once for every loop end passed, before the next loop is applied.
    virtual void OnLoopEnd(int /*loop*/) {}
    virtual void OnDeath() {}

    bool IncrementalLoops() const { return loopType == LoopType::Incremental; }
    float EaseProgress(float t) const;
    // Runs a callback as the owner's code (it may replace itself, kill this tween or throw).
    void Fire(const std::shared_ptr<const TweenCallback>& callback) const;

private:
    void ReleaseCallbacks();

    const Object* target_ = nullptr;
    std::shared_ptr<detail::Life> targetLife_;
    bool hasTarget_ = false;
    Owner owner_;

    double position_ = 0;
    int loop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool dead_ = false;
    bool nested_ = false;
    bool completing_ = false;
};

}  // namespace stage
