// The delayed-call scheduler: due order, tags, calls added while it runs.
#include "stage/core/scheduler.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    Harness h;
    Scheduler& delayed() { return h.GetEngine().Calls(); }
};

TEST_F(SchedulerTest, ScheduledCallsRunNoEarlierThanTheirDelayInDueOrder) {
    std::vector<std::string> order;
    // Added with the longest delay first, so running in insertion order would fail. The two calls
    // due at 0.2 s must keep the order they were added in.
    delayed().Run(0.5f, [&] { order.push_back("half"); });
    delayed().Run(0.2f, [&] { order.push_back("fifth-a"); });
    delayed().Run(0.2f, [&] { order.push_back("fifth-b"); });
    delayed().NextFrame([&] { order.push_back("next"); });
    h.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"next"}));
    // The small tolerance allows for rounding in the summed frame times. Until then only "next"
    // may have run.
    while (Time::Now() < 0.2f - 1e-4f) {
        EXPECT_EQ(order.size(), 1u) << "at " << Time::Now();
        h.Frames(1);
    }
    h.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"next", "fifth-a", "fifth-b"}));
    h.Seconds(0.4f);
    EXPECT_EQ(order.back(), "half");
}

TEST_F(SchedulerTest, TagsCancelExactlyTheirCallsAndKillAllLeavesNothing) {
    int a = 0, b = 0, c = 0;
    delayed().Run(
        0.1f, [&] { ++a; }, "a");
    delayed().Run(
        0.1f, [&] { ++a; }, "a");
    delayed().Run(
        0.1f, [&] { ++b; }, "b");
    delayed().Run(0.1f, [&] { ++c; });
    // Returns how many calls it removed. The tagged b and the untagged c must still run.
    EXPECT_EQ(delayed().KillTag("a"), 2);
    h.Seconds(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    delayed().Run(
        1, [&] { ++a; }, "x");
    delayed().Run(2, [&] { ++a; });
    // Removes tagged and untagged calls alike. The three seconds afterwards exceed both delays, so
    // a survivor would raise a.
    delayed().KillAll();
    EXPECT_EQ(delayed().PendingCount(), 0u);
    h.Seconds(3);
    EXPECT_EQ(a, 0);
}

TEST_F(SchedulerTest, CallsScheduledWhileRunningWaitForTheNextPass) {
    int runs = 0;
    // Captures itself by reference, so the variable must stay alive while a call is pending.
    std::function<void()> again = [&] {
        ++runs;
        // A zero delay is due at once. If the running pass picked it up, that pass would never
        // end. Deferred to the next one, it gives one run per frame, three in three frames.
        delayed().Run(0, again);
    };
    delayed().Run(0, again);
    h.Frames(3);
    EXPECT_EQ(runs, 3);
}

}  // namespace
