#pragma once
// The running engine: clock, lifecycle, scheduler, routines, event bus, scenes, settings
// store and the modules (input, tweens, colliders, sound, rendering) that hook into its
// frame. One engine exists at a time; Engine::Current() reaches it. Each Engine starts from
// the same run state (see run_state.h).
//
// The frame order is written down in engine_module.h.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/event_bus.h"
#include "stage/core/scene_manager.h"
#include "stage/core/scheduler.h"
#include "stage/core/time.h"

namespace stage {

class SettingsStore;
class Lifecycle;
class RoutineRunner;

struct EngineOptions {
    // Seconds per frame of the fixed-step clock (headless runs and tests).
    float fixedStep = 1.0f / 60.0f;
    unsigned seed = 1;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; without one the process stops with a message saying so.
    static Engine& Current();
    static Engine* TryCurrent();

    TimeState& Time() { return time_; }
    // Every delayed, unscaled, next-frame and end-of-frame call.
    Scheduler& Calls() { return calls_; }
    // Older names of the same scheduler.
    Scheduler& Delayed() { return calls_; }
    Scheduler& Deferred() { return calls_; }
    EventBus& Bus() { return bus_; }
    SceneManager& Scenes() { return scenes_; }
    // In memory until ReplaceStore installs another (the app opens the settings file).
    SettingsStore& Store() { return *store_; }
    void ReplaceStore(std::unique_ptr<SettingsStore> store);
    Lifecycle& Objects() { return *lifecycle_; }
    RoutineRunner& Routines() { return *routines_; }
    const EngineOptions& Options() const { return options_; }

    // Installs a module; modules run sorted by their phase, in the order they were added
    // within a phase.
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);
    template <class M>
    M* Module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }
    // The installed module M; stops the process with a message naming `name` when it was
    // never installed (a set-up mistake, never a state of the game).
    template <class M>
    M& Installed(const char* name) const {
        if (M* m = Module<M>()) return *m;
        FailNotInstalled(name);
    }

    // One frame of `unscaledDt` seconds.
    void Step(float unscaledDt);
    // Frames of the fixed-step clock.
    void StepFrames(int frames);
    void StepSeconds(float seconds);
    bool InFrame() const { return inFrame_; }

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    [[noreturn]] static void FailNotInstalled(const char* name);
    void ForEachModule(void (EngineModule::*hook)(), const char* name);

    EngineOptions options_;
    TimeState time_;
    Scheduler calls_;
    EventBus bus_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<RoutineRunner> routines_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    bool inFrame_ = false;
    bool quit_ = false;
};

}  // namespace stage
