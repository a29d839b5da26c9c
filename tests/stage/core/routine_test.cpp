// Routines: their waits, nesting, and ending with their object.
#include <gtest/gtest.h>

#include "stage/core/routine_runner.h"
#include "stage/core/type_registry.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so each test starts with its own harness.
    Harness h;
};

class Walker : public Component {
    STAGE_COMPONENT(Walker, Component)
public:
    std::vector<std::string> steps;
    bool gate = false;
    // Appends one entry after each wait, so the length of steps tells which wait the routine has
    // reached. Tests compare that length instead of looking inside the coroutine.
    Routine Walk() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds{0.5f};
        steps.push_back("seconds");
        // The condition reads gate through this, so the routine must not be polled after the
        // component is gone.
        co_await WaitUntil{[this] { return gate; }};
        steps.push_back("gate");
        // Walk stays suspended until Inner has finished, which puts "inner" before "after inner".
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

TEST_F(RoutineTest, RoutinesWaitForFramesSecondsConditionsAndNestedRoutines) {
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Walk());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    h.Frames(1);
    EXPECT_EQ(w->steps.back(), "frame 1");
    // 0.45 s is short of the 0.5 s wait, so two steps remain. The next 0.1 s brings the total to
    // 0.55 s and releases it.
    h.Seconds(0.45f);
    EXPECT_EQ(w->steps.size(), 2u);
    h.Seconds(0.1f);
    EXPECT_EQ(w->steps.back(), "seconds");
    h.Seconds(1);
    EXPECT_EQ(w->steps.back(), "seconds");
    w->gate = true;
    h.Frames(1);
    EXPECT_EQ(w->steps.back(), "gate");
    // 0.2 s covers Inner's 0.1 s unscaled wait and leaves frames for the end-of-frame wait.
    h.Seconds(0.2f);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "frame 1", "seconds", "gate", "inner",
                                                  "after inner", "end of frame"}));
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsDestroyedOrDeactivated) {
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Walk());
    h.Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    // With the gate open and a full second to run, a merely paused routine would add steps. A
    // count still at two shows that deactivation ended it and reactivation did not resume it.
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

TEST_F(RoutineTest, NamedConditionsKeepWhatTheyOwnIntact) {
    auto token = std::make_shared<int>(0);
    GameObject* o = GameObject::Create("H");
    auto* holder = o->AddComponent<Holder>();
    holder->StartRoutine(holder->WaitOn(token));
    // Taken after the start, so the count includes the copies held by the suspended routine.
    // Polling must neither add a copy nor drop one.
    long baseline = token.use_count();
    h.Frames(3);
    EXPECT_EQ(token.use_count(), baseline);
    *token = 1;
    // A value of 1 ends WaitUntil but satisfies WaitWhile, so the routine moves on to its second
    // wait and stays there.
    h.Frames(3);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 1u) << "waits while the condition holds";
    *token = 0;
    h.Frames(2);
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "every copy released exactly once";
}

}  // namespace
