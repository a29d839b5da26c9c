#pragma once
// Owns every running tween and advances them once per frame, in AfterUpdate(), with the
// frame's game time (or unscaled time for tweens set to it), in the order they were made.
//
// Tweens made while the tweens are advanced (in their callbacks) start updating in the
// next frame; kills take effect at once, and the list itself is tidied after the walk.
#include <memory>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/tween/tween.h"

namespace stage {

class Object;

class TweenManager final : public EngineModule {
public:
    // The running engine's manager (installed at start-up; see engine_module.h).
    static TweenManager& Get();
    // Null when no engine runs or it has no tween manager.
    static TweenManager* TryGet();

    // Takes a new tween; it is first advanced in the next tween update.
    Tween Add(std::shared_ptr<TweenNode> node);

    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    int CompleteTarget(const Object* target) { return KillTarget(target, true); }
    int KillAll(bool complete = false);
    // Live tweens (tweens held by sequences are counted through their sequence).
    int Count() const;
    bool IsTweening(const Object* target) const;
    std::vector<Tween> TweensOf(const Object* target) const;

    // Advances every tween by one frame.
    void Update(float deltaTime, float unscaledDeltaTime);
    ModulePhase Phase() const override { return ModulePhase::Tweens; }
    void AfterUpdate() override;

private:
    template <class F>
    void ForEachLive(F&& f) const;
    std::vector<std::shared_ptr<TweenNode>> Matching(const Object* target) const;

    std::vector<std::shared_ptr<TweenNode>> active_;
    std::vector<std::shared_ptr<TweenNode>> pending_;
    bool walking_ = false;
};

}  // namespace stage
