#include <gtest/gtest.h>

#include "stage/core/random.h"
#include "stage/core/routine_runner.h"
#include "tests/stage/core/probe.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class TimeTest : public ::testing::Test {
protected:
    Harness h;
    Scheduler& delayed() { return h.GetEngine().Calls(); }
};

TEST_F(TimeTest, ScheduledCallsRunNoEarlierThanTheirDelayInDueOrder) {
    std::vector<std::string> order;
    delayed().Run(0.5f, [&] { order.push_back("half"); });
    delayed().Run(0.2f, [&] { order.push_back("fifth-a"); });
    delayed().Run(0.2f, [&] { order.push_back("fifth-b"); });
    delayed().NextFrame([&] { order.push_back("next"); });
    h.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"next"}));
    while (Time::Now() < 0.2f - 1e-4f) {
        EXPECT_EQ(order.size(), 1u) << "at " << Time::Now();
        h.Frames(1);
    }
    h.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"next", "fifth-a", "fifth-b"}));
    h.Seconds(0.4f);
    EXPECT_EQ(order.back(), "half");
}

TEST_F(TimeTest, TagsCancelExactlyTheirCallsAndKillAllLeavesNothing) {
    int a = 0, b = 0, c = 0;
    delayed().Run(
        0.1f, [&] { ++a; }, "a");
    delayed().Run(
        0.1f, [&] { ++a; }, "a");
    delayed().Run(
        0.1f, [&] { ++b; }, "b");
    delayed().Run(0.1f, [&] { ++c; });
    EXPECT_EQ(delayed().KillTag("a"), 2);
    h.Seconds(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    delayed().Run(
        1, [&] { ++a; }, "x");
    delayed().Run(2, [&] { ++a; });
    delayed().KillAll();
    EXPECT_EQ(delayed().PendingCount(), 0u);
    h.Seconds(3);
    EXPECT_EQ(a, 0);
}

TEST_F(TimeTest, CallsScheduledWhileRunningWaitForTheNextPass) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        delayed().Run(0, again);
    };
    delayed().Run(0, again);
    h.Frames(3);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    Time::SetTimeScale(0.5f);
    h.Seconds(1);
    EXPECT_NEAR(Time::Now(), 0.5f, 1e-3);
    EXPECT_NEAR(Time::UnscaledNow(), 1.0f, 1e-3);
    EXPECT_EQ(Time::FrameCount(), 60);
}

class Walker : public Component {
    STAGE_COMPONENT(Walker, Component)
public:
    std::vector<std::string> steps;
    bool gate = false;
    Routine Walk() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds{0.5f};
        steps.push_back("seconds");
        co_await WaitUntil{[this] { return gate; }};
        steps.push_back("gate");
        co_await Inner();
        steps.push_back("after inner");
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
    Routine Inner() {
        co_await WaitSecondsUnscaled{0.1f};
        steps.push_back("inner");
    }
};
STAGE_REGISTER(Walker) {}

TEST_F(TimeTest, RoutinesWaitForFramesSecondsConditionsAndNestedRoutines) {
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Walk());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    h.Frames(1);
    EXPECT_EQ(w->steps.back(), "frame 1");
    h.Seconds(0.45f);
    EXPECT_EQ(w->steps.size(), 2u);
    h.Seconds(0.1f);
    EXPECT_EQ(w->steps.back(), "seconds");
    h.Seconds(1);
    EXPECT_EQ(w->steps.back(), "seconds");
    w->gate = true;
    h.Frames(1);
    EXPECT_EQ(w->steps.back(), "gate");
    h.Seconds(0.2f);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "frame 1", "seconds", "gate", "inner",
                                                  "after inner", "end of frame"}));
}

TEST_F(TimeTest, RoutineStopsWhenItsObjectIsDestroyedOrDeactivated) {
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Walk());
    h.Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    w->gate = true;
    h.Seconds(1);
    EXPECT_EQ(w->steps.size(), 2u);
    w->StartRoutine(w->Walk());
    DestroyImmediate(o);
    h.Seconds(1);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

class Holder : public Component {
    STAGE_COMPONENT(Holder, Component)
public:
    Routine WaitOn(std::shared_ptr<int> token) {
        auto ready = [token] { return *token > 0; };  // owns a shared_ptr: named, not a temporary
        co_await WaitUntil{ready};
        co_await WaitWhile{ready};
    }
};
STAGE_REGISTER(Holder) {}

TEST_F(TimeTest, NamedConditionsKeepWhatTheyOwnIntact) {
    auto token = std::make_shared<int>(0);
    GameObject* o = GameObject::Create("H");
    auto* holder = o->AddComponent<Holder>();
    holder->StartRoutine(holder->WaitOn(token));
    long baseline = token.use_count();
    h.Frames(3);
    EXPECT_EQ(token.use_count(), baseline);
    *token = 1;
    h.Frames(3);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 1u) << "waits while the condition holds";
    *token = 0;
    h.Frames(2);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "every copy released exactly once";
}

struct Ping {
    int value = 0;
};

TEST_F(TimeTest, EventBusBroadcastsToCurrentSubscribersOnly) {
    EventBus& bus = h.GetEngine().Bus();
    std::vector<int> got;
    SubscriptionId late = 0;
    SubscriptionId first = bus.Subscribe<Ping>([&](Ping& p) {
        got.push_back(p.value);
        late = bus.Subscribe<Ping>([&](Ping& q) { got.push_back(100 + q.value); });
    });
    Ping p{1};
    bus.Broadcast(p);
    EXPECT_EQ(got, (std::vector<int>{1})) << "a listener added during a broadcast waits";
    bus.Unsubscribe<Ping>(first);
    p.value = 2;
    bus.Broadcast(p);
    EXPECT_EQ(got, (std::vector<int>{1, 102}));
    bus.Unsubscribe<Ping>(late);
    EXPECT_EQ(bus.ListenerCount<Ping>(), 0u);
    bus.Broadcast(p);  // nobody listens: nothing happens
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(TimeTest, SeededRandomRepeats) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), a);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int r = Random::Range(0, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

}  // namespace
