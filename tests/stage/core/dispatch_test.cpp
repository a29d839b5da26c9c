// One exception policy: a throw from a hook, handler, scheduled call, tween callback or
// routine is logged once with the object path and component type, and the frame goes on.
#include "stage/core/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "stage/core/routine_runner.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// An empty event type; the unnamed namespace keeps it apart from the Ping of other test files.
struct Ping {};

// Counts before it throws, so updates holds the number of attempts, whether or not they failed.
class Thrower : public Component {
    STAGE_COMPONENT(Thrower, Component)
public:
    int updates = 0;
    int lateUpdates = 0;
    bool throwInUpdate = true;
    Routine Fails() {
        // The wait comes first, so the throw happens when the routine is resumed and not while it
        // is being started.
        co_await NextFrame{};
        throw std::runtime_error("routine boom");
    }
    Routine WaitsOnAFailingCondition() {
        // Here the condition throws, not the routine's own body; the failure must still end the
        // routine.
        co_await WaitUntil{[] { return Throws(); }};
    }
    static bool Throws() { throw std::runtime_error("condition boom"); }

protected:
    void Update() override {
        ++updates;
        if (throwInUpdate) throw std::runtime_error("update boom");
    }
    void LateUpdate() override { ++lateUpdates; }
};
STAGE_REGISTER(Thrower) {}

class Counter : public Component {
    STAGE_COMPONENT(Counter, Component)
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
STAGE_REGISTER(Counter) {}

class DispatchTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(DispatchTest, AnExceptionInUpdateIsLoggedWithItsObjectAndTheFramesGoOn) {
    GameObject* panel = GameObject::Create("Panel");
    auto* thrower = GameObject::Create("Button", panel)->AddComponent<Thrower>();
    // A later root object, so its update comes after the throwing one in the same frame.
    auto* after = GameObject::Create("After")->AddComponent<Counter>();
    h.Frames(1);
    const std::string line = "Update failed on 'Panel/Button' (Thrower): update boom";
    EXPECT_EQ(Log::Count(line), 1) << "logged once";
    EXPECT_EQ(thrower->lateUpdates, 1) << "the same frame goes on";
    EXPECT_EQ(after->updates, 1) << "later components still update";
    h.Frames(1);
    EXPECT_EQ(thrower->updates, 2) << "and the next frame runs";
    EXPECT_EQ(after->updates, 2);
    // Two frames, two throws, two lines: a repeated failure is logged again.
    EXPECT_EQ(Log::Count(line), 2);
}

TEST_F(DispatchTest, CallsCallbacksHandlersAndRoutinesThatThrowAreLoggedWithTheirOwner) {
    auto* thrower = GameObject::Create("Owner")->AddComponent<Thrower>();
    // Keeps Update from throwing, so that the failures come from the work set up below.
    thrower->throwInUpdate = false;
    Engine& e = h.GetEngine();
    int later = 0;
    // Dispatch makes thrower the running component, so what is scheduled or subscribed inside
    // belongs to it; the log lines below name 'Owner' (Thrower) for that reason.
    Dispatch("setup", thrower, [&] {
        e.Calls().Run(0.1f, [] { throw std::runtime_error("call boom"); });
        Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("tween boom"); });
        e.Bus().Subscribe<Ping>([](Ping&) { throw std::runtime_error("handler boom"); });
        e.Calls().Run(0.2f, [&] { ++later; });
    });
    thrower->StartRoutine(thrower->Fails());
    thrower->StartRoutine(thrower->WaitsOnAFailingCondition());
    Ping p;
    e.Bus().Broadcast(p);
    h.Seconds(0.5f);
    EXPECT_EQ(Log::Count("scheduled call failed on 'Owner' (Thrower): call boom"), 1);
    EXPECT_EQ(Log::Count("tween callback failed on 'Owner' (Thrower): tween boom"), 1);
    EXPECT_EQ(Log::Count("event handler failed on 'Owner' (Thrower): handler boom"), 1);
    EXPECT_EQ(Log::Count("routine failed on 'Owner' (Thrower): routine boom"), 1);
    EXPECT_EQ(Log::Count("routine failed on 'Owner' (Thrower): condition boom"), 1);
    EXPECT_EQ(later, 1) << "later calls still run";
    EXPECT_EQ(e.Routines().Count(), 0u) << "the failed routines are gone";
}

// Uses plain TEST, since the fixture's harness would have an engine running. The death check runs
// the call in a child process and matches its error output against a regular expression, hence the
// escaped parentheses.
TEST(EngineCurrent, WithoutAnEngineStopsWithAClearMessage) {
    EXPECT_DEATH(Engine::Current(), "Engine::Current\\(\\) called while no Engine is running");
}

}  // namespace
