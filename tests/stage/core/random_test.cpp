/*
 * Checks random draws at two levels: the seeded generator behind Random::Range, and the functions
 * that draw from a generator the caller passes in. For the second level two equally seeded mt19937
 * run side by side, one through the library's functions and one through the standard
 * distributions. Values must agree, and so must the number of raw draws, or the sequences would
 * drift apart. The comparison is compiled only with libstdc++; the range checks run everywhere.
 */
#include "stage/core/random.h"

#include <gtest/gtest.h>

#include <random>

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
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is excluded here, giving 0, 1 or 2, whereas UniformInt below includes
        // its maximum.
        int r = Random::Range(0, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

// The draws are the library's own, the same on every standard library; where that is
// libstdc++, they are the draws its distributions make.
TEST(RandomDrawsTest, IntegersStayInRangeAndMatchTheStandardLibrary) {
    struct Case {
        int min, max;
    };
    // Includes the full int range, whose 2^32 values fit neither an int nor a 32-bit unsigned, so
    // the width cannot simply be computed in those types.
    const Case cases[] = {{0, 0}, {0, 1}, {0, 2}, {5, 9}, {-3, 3}, {0, 999}, {-1000000, 1000000},
                          {0, 2147483646}, {-2147483647 - 1, 2147483647}, {7, 7}};
    for (const Case& c : cases) {
        std::mt19937 ours(99), theirs(99);
        for (int i = 0; i < 2000; ++i) {
            int v = Random::UniformInt(ours, c.min, c.max);
            ASSERT_TRUE(v >= c.min && v <= c.max) << v << " outside " << c.min << ".." << c.max;
#if defined(__GLIBCXX__)
            ASSERT_EQ(v, std::uniform_int_distribution<int>(c.min, c.max)(theirs))
                << "draw " << i << " of " << c.min << ".." << c.max;
#endif
        }
    }
    // A range of one value takes a draw all the same, as the standard library's does.
    std::mt19937 a(1), b(1);
    EXPECT_EQ(Random::UniformInt(a, 4, 4), 4);
    b.discard(1);
    // Generators compare by their whole state, so equality shows that exactly one raw draw was
    // taken.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(Random::UniformInt(a, 4, 2), 4) << "an empty range gives its minimum";
    EXPECT_TRUE(a == b) << "and takes no draw";
#if defined(__GLIBCXX__)
    // Small ranges, one value among them, mixed with floats: the generators stay in step.
    std::mt19937 ours(17), theirs(17), pick(3);
    for (int i = 0; i < 100000; ++i) {
        // `lo` runs from -25 to 24 and the range holds one to four values: draws of 57 and 2 give
        // -18 to -16.
        int lo = int(pick() % 50) - 25, hi = lo + int(pick() % 4);
        ASSERT_EQ(Random::UniformInt(ours, lo, hi),
                  std::uniform_int_distribution<int>(lo, hi)(theirs));
        ASSERT_EQ(Random::UniformFloat(ours, -1.0f, float(hi)),
                  std::uniform_real_distribution<float>(-1.0f, float(hi))(theirs));
    }
    // Also catches a surplus draw after the last value, which no compared value would show.
    EXPECT_TRUE(ours == theirs);
#endif
}

TEST(RandomDrawsTest, FloatsStayInRangeAndMatchTheStandardLibrary) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-1, 1}, {0.5f, 0.75f}, {-100, 250}, {1e-6f, 2e-6f}};
    for (const Case& c : cases) {
        std::mt19937 ours(5), theirs(5);
        for (int i = 0; i < 2000; ++i) {
            float v = Random::UniformFloat(ours, c.min, c.max);
            // The maximum itself is allowed, as rounding to float can land on it.
            ASSERT_TRUE(v >= c.min && v <= c.max) << v;
#if defined(__GLIBCXX__)
            ASSERT_EQ(v, std::uniform_real_distribution<float>(c.min, c.max)(theirs)) << i;
#endif
        }
    }
}

}  // namespace
