#pragma once
// The game's front of the engine's scheduler: callbacks after a delay in seconds of game
// time, optionally under a tag. A callback that fails is logged with the prefix
// "MyDelayInvoke:" and goes no further; the other callbacks still run.
//
// A call belongs to the code that scheduled it (stage/core/owner.h): scheduled by a
// component, it is dropped when that component is destroyed, so what a scene schedules dies
// with the scene and what a kept object schedules survives scene changes. Tags, Kill and
// KillAll touch only the calls made through this front.
#include <functional>
#include <string>
#include <vector>

#include "stage/core/owner.h"

namespace wl {

class MyDelayInvoke {
public:
    using Action = std::function<void()>;

    static void Run(float delay, Action action);
    static void Run(Action action, float delay) { Run(delay, std::move(action)); }
    static void Run(float delay, const std::string& tag, Action action);
    // Owned by `owner` instead of the code running now.
    static void Run(float delay, Action action, stage::Owner owner);
    static void Kill(const std::vector<std::string>& tags);
    static void KillAll();
    static void SkipFrame(Action action);
    // Sets up the scheduler; with `keepAcrossScenes` pending calls survive scene changes
    // (as far as their owners do), without it a scene change cancels them all. Until called,
    // calls survive.
    static void Init(bool keepAcrossScenes);

private:
    static Action Guard(Action action);
};

}  // namespace wl
