#pragma once
// The running engine: clock, lifecycle, scheduler, deferred calls, routines, event bus,
// scenes, settings store and the modules (input, tweens, colliders, sound, rendering) that
// hook into its frame. One engine exists at a time; Engine::Current() reaches it.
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

    static Engine& Current();
    static Engine* TryCurrent();

    TimeState& Time() { return time_; }
    // The delayed-call scheduler (game time).
    Scheduler& Delayed() { return delayed_; }
    // Deferred calls of components' own methods by name.
    Scheduler& Deferred() { return deferred_; }
    EventBus& Bus() { return bus_; }
    SceneManager& Scenes() { return scenes_; }
    // In memory until ReplaceStore installs another (the app opens the settings file).
    SettingsStore& Store() { return *store_; }
    void ReplaceStore(std::unique_ptr<SettingsStore> store);
    Lifecycle& Objects() { return *lifecycle_; }
    RoutineRunner& Routines() { return *routines_; }
    const EngineOptions& Options() const { return options_; }

    // Modules run in the order they were added.
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);
    template <class M>
    M* Module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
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
    void ForEachModule(void (EngineModule::*hook)());

    EngineOptions options_;
    TimeState time_;
    Scheduler delayed_{Scheduler::Clock::Game};
    Scheduler deferred_{Scheduler::Clock::Game};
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
