#include "stage/core/engine.h"

#include <cassert>

#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/routine_runner.h"
#include "stage/core/settings_store.h"

namespace stage {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    assert(!g_current && "only one Engine at a time");
    g_current = this;
    store_ = SettingsStore::InMemory();
    lifecycle_ = std::make_unique<Lifecycle>();
    routines_ = std::make_unique<RoutineRunner>();
    Random::Seed(options_.seed);
    scenes_.LoadBuildList();
    scenes_.onSceneUnloaded = [this] { ForEachModule(&EngineModule::OnSceneUnloaded); };
}

Engine::~Engine() {
    // Objects go first (their hooks may still reach modules), then modules.
    scenes_.DestroyAll();
    lifecycle_->EmptyGraveyard();
    routines_.reset();
    delayed_.KillAll();
    deferred_.KillAll();
    while (!modules_.empty()) modules_.pop_back();
    bus_.Clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::ReplaceStore(std::unique_ptr<SettingsStore> store) {
    if (store) store_ = std::move(store);
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return *modules_.back();
}

void Engine::ForEachModule(void (EngineModule::*hook)()) {
    // By index: a hook may add a module (modules are created on first use); it joins at once.
    for (size_t i = 0; i < modules_.size(); ++i) (modules_[i].get()->*hook)();
}

void Engine::Step(float unscaledDt) {
    inFrame_ = true;
    time_.Advance(unscaledDt < 0 ? 0 : unscaledDt);
    ForEachModule(&EngineModule::BeginFrame);
    lifecycle_->RunStarts();
    lifecycle_->RunUpdates(false);
    delayed_.RunDue(time_.time, time_.frameCount);
    deferred_.RunDue(time_.time, time_.frameCount);
    routines_->Tick(false);
    ForEachModule(&EngineModule::AfterUpdate);
    lifecycle_->RunUpdates(true);
    ForEachModule(&EngineModule::AfterLateUpdate);
    ForEachModule(&EngineModule::Render);
    routines_->Tick(true);
    ForEachModule(&EngineModule::EndFrame);
    lifecycle_->ProcessDestroys();
    scenes_.AdvanceAsync();
    scenes_.ProcessPending(true);
    lifecycle_->EmptyGraveyard();
    inFrame_ = false;
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Step(options_.fixedStep);
}

void Engine::StepSeconds(float seconds) {
    int frames = int(seconds / options_.fixedStep + 0.5f);
    StepFrames(frames < 1 ? 1 : frames);
}

}  // namespace stage
