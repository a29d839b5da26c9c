/*
 * Tests a helper that runs a callback on its first call and afterwards only when more than the
 * interval has passed since the last run.
 */
#include "game/presentation/loop_exec.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage::testing;

namespace {

TEST(LoopExecTest, RunsFirstThenOnlyAfterMoreThanTheInterval) {
    Harness h;
    wl::LoopExec loop;
    std::vector<double> ranAt;
    // At 10.01 the last run was at 5.01, exactly 5 before, which is still too soon; 10.02 passes.
    const std::vector<std::pair<double, bool>> timeline{
        {0, true}, {0.1, false}, {5.0, false}, {5.01, true}, {10.01, false}, {10.02, true},
    };
    for (const auto& [t, runs] : timeline) {
        h.GetEngine().Time().time = t;
        size_t before = ranAt.size();
        loop.Exec([&ranAt, t = t] { ranAt.push_back(t); }, 5);
        EXPECT_EQ(ranAt.size() > before, runs) << "t = " << t;
    }
    EXPECT_FLOAT_EQ(loop.lastTime, 10.02f);
}

TEST(LoopExecTest, TheFirstCallRunsWhateverTheIntervalAndTime) {
    Harness h;
    for (float interval : {0.0f, 5.0f, 1e30f, -3.0f}) {
        // A new loop for each interval, so each call is a first one.
        wl::LoopExec loop;
        int runs = 0;
        loop.Exec([&] { ++runs; }, interval);
        EXPECT_EQ(runs, 1) << interval;
    }
}

}  // namespace
