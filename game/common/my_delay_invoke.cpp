/*
 * Wraps the engine's scheduler for game code. The Run forms and SkipFrame pass their action
 * through Guard and schedule it in the Game call group, with an owner that decides how long it
 * stays pending. Kill and KillAll act on that same group, and Init decides whether a scene unload
 * clears it.
 */
#include "game/common/my_delay_invoke.h"

#include <exception>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace wl {

namespace {
// Whether pending calls survive scene changes, and whether the scene-change hook is set.
struct HostState {
    bool keepAcrossScenes = true;
    // Reset with the run, so the next run's Init subscribes again.
    bool hooked = false;
};
HostState g_host;
STAGE_RUN_STATE_RESET(DelayInvokeHost) {
    g_host = HostState();
}

stage::Scheduler& Calls() {
    return stage::Engine::Current().Calls();
}

stage::Scheduler::Options Options(stage::Channel channel, std::string tag = {}) {
    return {channel, std::move(tag), stage::CallGroup::Game};
}
}  // namespace

// The wrapper owns the action and catches whatever it throws, so nothing reaches the scheduler. An
// empty action does nothing instead of throwing.
MyDelayInvoke::Action MyDelayInvoke::Guard(Action action) {
    return [action = std::move(action)] {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            stage::Log::Error(std::string("MyDelayInvoke:") + e.what());
        } catch (...) {
            stage::Log::Error("MyDelayInvoke:unknown failure");
        }
    };
}

void MyDelayInvoke::Run(float delay, Action action) {
    // The owner is taken now, while the scheduling code runs, not when the call fires.
    Calls().Schedule(delay, Guard(std::move(action)), stage::Owner::Current(),
                     Options(stage::Channel::GameTime));
}

void MyDelayInvoke::Run(float delay, const std::string& tag, Action action) {
    Calls().Schedule(delay, Guard(std::move(action)), stage::Owner::Current(),
                     Options(stage::Channel::GameTime, tag));
}

void MyDelayInvoke::Run(float delay, Action action, stage::Owner owner) {
    Calls().Schedule(delay, Guard(std::move(action)), std::move(owner),
                     Options(stage::Channel::GameTime));
}

void MyDelayInvoke::Kill(const std::vector<std::string>& tags) {
    for (const auto& tag : tags) Calls().KillTag(tag, stage::CallGroup::Game);
}

void MyDelayInvoke::KillAll() {
    Calls().KillGroup(stage::CallGroup::Game);
}

void MyDelayInvoke::SkipFrame(Action action) {
    Calls().Schedule(0, Guard(std::move(action)), stage::Owner::Current(),
                     Options(stage::Channel::NextFrame));
}

void MyDelayInvoke::Init(bool keepAcrossScenes) {
    g_host.keepAcrossScenes = keepAcrossScenes;
    // A repeated Init only changes the flag. The handler reads it at each unload, so one
    // subscription is enough and the latest setting applies.
    if (g_host.hooked) return;
    g_host.hooked = true;
    // The host lives as long as the engine; it drops the calls at scene changes unless kept.
    stage::Engine::Current().Bus().Subscribe<stage::SceneUnloaded>(
        [](stage::SceneUnloaded&) {
            if (!g_host.keepAcrossScenes) KillAll();
        },
        stage::Owner());
}

}  // namespace wl
