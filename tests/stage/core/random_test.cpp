/*
 * Checks that a seed fixes the sequence of draws and that an integer range leaves out its upper
 * end.
 */
#include "stage/core/random.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class RandomTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(RandomTest, SeededRandomRepeats) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), a);
    // An empty range is allowed and gives back its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int r = Random::Range(0, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

}  // namespace
