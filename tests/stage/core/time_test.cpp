/*
 * One second of harness frames at half time scale advances game time by 0.5 and unscaled time by
 * 1, over 60 frames.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class TimeTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(TimeTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    Time::SetTimeScale(0.5f);
    h.Seconds(1);
    EXPECT_NEAR(Time::Now(), 0.5f, 1e-3);
    EXPECT_NEAR(Time::UnscaledNow(), 1.0f, 1e-3);
    EXPECT_EQ(Time::FrameCount(), 60);
}

}  // namespace
