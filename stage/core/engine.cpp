/*
 * Sets up, steps and tears down the single running engine, which g_current points to. Step()
 * advances the clock, then drives modules, lifecycle, scheduler and routines in a fixed order, and
 * leaves destroys and scene changes to the end of the frame. Module hooks go through Dispatch.
 */
#include "stage/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "stage/core/dispatch.h"
#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/routine_runner.h"
#include "stage/core/run_state.h"
#include "stage/core/settings_store.h"

namespace stage {
namespace {
Engine* g_current = nullptr;

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "stage: %s\n", message);
    std::fflush(stderr);
    std::abort();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (g_current) Fail("a second Engine was created while one runs; only one Engine at a time");
    // Set before the rest of the set-up, so that code it runs can already reach this engine
    // through Current().
    g_current = this;
    RunState::ResetAll();
    store_ = SettingsStore::InMemory();
    lifecycle_ = std::make_unique<Lifecycle>();
    routines_ = std::make_unique<RoutineRunner>();
    Random::Seed(options_.seed);
    scenes_.LoadBuildList();
    scenes_.onSceneUnloaded = [this](const std::string& name) {
        // Dead calls are dropped first, then modules hear of the unload, and bus listeners come
        // last.
        calls_.DropDead();
        ForEachModule(&EngineModule::OnSceneUnloaded, "OnSceneUnloaded");
        SceneUnloaded event{name};
        bus_.Broadcast(event);
    };
}

Engine::~Engine() {
    // Objects go first (their hooks may still reach modules), then modules.
    scenes_.DestroyAll();
    lifecycle_->EmptyGraveyard();
    routines_.reset();
    calls_.KillAll();
    while (!modules_.empty()) modules_.pop_back();
    bus_.Clear();
    // Cleared after the steps above, so hooks and module destructors can still use
    // Engine::Current().
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) Fail("Engine::Current() called while no Engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::FailNotInstalled(const char* name) {
    std::string message = std::string("the ") + name +
                          " module is not installed; install the engine modules at start-up";
    Fail(message.c_str());
}

void Engine::ReplaceStore(std::unique_ptr<SettingsStore> store) {
    // A null store is ignored and the present one stays.
    if (store) store_ = std::move(store);
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
    ModulePhase phase = module->Phase();
    // upper_bound finds the first module of a later phase, so a new one lands behind those of its
    // own phase: among Input, Tweens, Tweens, Render another Tweens module goes in at index 3.
    auto at = std::upper_bound(modules_.begin(), modules_.end(), phase,
                               [](ModulePhase p, const auto& m) { return p < m->Phase(); });
    return **modules_.insert(at, std::move(module));
}

void Engine::ForEachModule(void (EngineModule::*hook)(), const char* name) {
    // By index: a hook may install a module (an input script starting); it joins at once.
    // A module that throws is logged; the others and the frame go on.
    for (size_t i = 0; i < modules_.size(); ++i)
        Dispatch(name, nullptr, [&] { (modules_[i].get()->*hook)(); });
}

void Engine::Step(float unscaledDt) {
    inFrame_ = true;
    // A negative step is passed on as 0.
    time_.Advance(unscaledDt < 0 ? 0 : unscaledDt);
    ForEachModule(&EngineModule::BeginFrame, "BeginFrame");
    lifecycle_->RunStarts();
    lifecycle_->RunUpdates(false);
    calls_.RunDue(time_.time, time_.unscaledTime, time_.frameCount);
    routines_->Tick(false);
    ForEachModule(&EngineModule::AfterUpdate, "AfterUpdate");
    lifecycle_->RunUpdates(true);
    ForEachModule(&EngineModule::AfterLateUpdate, "AfterLateUpdate");
    ForEachModule(&EngineModule::Render, "Render");
    calls_.RunEndOfFrame();
    routines_->Tick(true);
    ForEachModule(&EngineModule::EndFrame, "EndFrame");
    lifecycle_->ProcessDestroys();
    scenes_.AdvanceAsync();
    scenes_.ProcessPending(true);
    lifecycle_->EmptyGraveyard();
    inFrame_ = false;
}

void Engine::StepFrames(int frames) {
    // A quit request lets the frame in progress finish and stops the loop before the next one.
    for (int i = 0; i < frames && !quit_; ++i) Step(options_.fixedStep);
}

void Engine::StepSeconds(float seconds) {
    // Rounds to the nearest whole frame, with a minimum of one. At a step of 1/60, 0.1 seconds
    // gives about 6.5, cut to 6 frames, and 0 seconds still runs one.
    int frames = int(seconds / options_.fixedStep + 0.5f);
    StepFrames(frames < 1 ? 1 : frames);
}

}  // namespace stage
