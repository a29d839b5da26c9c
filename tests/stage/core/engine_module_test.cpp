// Modules run in phase order whatever the order they were installed in; none installs
// itself on first use.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/tween/tween_manager.h"

using namespace stage;

namespace {

// Writes its name into the test's list at BeginFrame. It keeps a reference, so the list must
// outlive the engine: the tests declare it first, and locals are destroyed in reverse order.
class PhaseProbe : public EngineModule {
public:
    PhaseProbe(ModulePhase phase, std::string name, std::vector<std::string>& out)
        : phase_(phase), name_(std::move(name)), out_(out) {}
    ModulePhase Phase() const override { return phase_; }
    void BeginFrame() override { out_.push_back(name_); }

private:
    ModulePhase phase_;
    std::string name_;
    std::vector<std::string>& out_;
};

TEST(EngineModules, RunInPhaseOrderAndInInstallOrderWithinAPhase) {
    std::vector<std::string> order;
    Engine engine;
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Render, "render", order));
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Audio, "audio", order));
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Input, "input 1", order));
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Colliders, "colliders", order));
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Tweens, "tweens", order));
    // Installed last but in the same phase as "input 1", so it must run second, ahead of the other
    // four.
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Input, "input 2", order));
    engine.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input 1", "input 2", "tweens", "colliders", "audio",
                                               "render"}));
}

class ThrowingModule : public EngineModule {
public:
    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override { throw std::runtime_error("module boom"); }
};

TEST(EngineModules, AModuleThatThrowsIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> order;
    Engine engine;
    // Same phase as the probe and installed before it, so the throw comes first in each frame and
    // the probe shows that the phase goes on.
    engine.AddModule(std::make_unique<ThrowingModule>());
    engine.AddModule(std::make_unique<PhaseProbe>(ModulePhase::Input, "after", order));
    engine.StepFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"after", "after"}));
    // Two frames give two lines: a module that threw is called again in the next frame.
    EXPECT_EQ(Log::Count("BeginFrame failed on the engine: module boom"), 2);
}

TEST(EngineModules, AModuleThatWasNeverInstalledStopsWithAClearMessage) {
    // An engine built without the harness has no tween module. TryGet answers null for that, while
    // Get ends the process.
    Engine bare;
    EXPECT_EQ(TweenManager::TryGet(), nullptr);
    EXPECT_DEATH(TweenManager::Get(), "the tween module is not installed");
}

}  // namespace
