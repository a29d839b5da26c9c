#include "game/common/my_delay_invoke.h"

#include <exception>
#include <memory>

#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace wl {

namespace {
// Cancels pending calls at scene changes unless they are to survive them.
class DelayInvokeHost : public stage::EngineModule {
public:
    bool keepAcrossScenes = true;
    void OnSceneUnloaded() override {
        if (!keepAcrossScenes) stage::Engine::Current().Delayed().KillAll();
    }
};

DelayInvokeHost& Host() {
    stage::Engine& e = stage::Engine::Current();
    if (auto* h = e.Module<DelayInvokeHost>()) return *h;
    return static_cast<DelayInvokeHost&>(e.AddModule(std::make_unique<DelayInvokeHost>()));
}

stage::Scheduler& Scheduler() {
    Host();  // sets itself up on first use
    return stage::Engine::Current().Delayed();
}
}  // namespace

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
    Scheduler().Run(delay, Guard(std::move(action)));
}

void MyDelayInvoke::Run(float delay, const std::string& tag, Action action) {
    Scheduler().Run(delay, Guard(std::move(action)), tag);
}

void MyDelayInvoke::Kill(const std::vector<std::string>& tags) {
    for (const auto& tag : tags) Scheduler().KillTag(tag);
}

void MyDelayInvoke::KillAll() {
    Scheduler().KillAll();
}

void MyDelayInvoke::SkipFrame(Action action) {
    Scheduler().NextFrame(Guard(std::move(action)));
}

void MyDelayInvoke::Init(bool keepAcrossScenes) {
    Host().keepAcrossScenes = keepAcrossScenes;
}

}  // namespace wl
