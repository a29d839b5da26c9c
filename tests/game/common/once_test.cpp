// The act-once guard: only the first asking passes, and each guard keeps its own count.
#include "game/common/once.h"

#include <gtest/gtest.h>

namespace wl::testing {
namespace {

TEST(Once, OnlyTheFirstAskingPasses) {
    Once once;
    EXPECT_FALSE(once.Done());
    EXPECT_TRUE(once.First());
    EXPECT_TRUE(once.Done());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(once.First()) << "asking " << i + 2;
    EXPECT_TRUE(once.Done());
}

TEST(Once, EachGuardIsItsOwn) {
    Once a, b;
    EXPECT_TRUE(a.First());
    EXPECT_TRUE(b.First()) << "another guard is still fresh";
    EXPECT_FALSE(a.First());
}

}  // namespace
}  // namespace wl::testing
