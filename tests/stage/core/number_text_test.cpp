/*
 * Checks that numbers become text and return from it without loss, by two routes: the public
 * FloatText and ParseNumber, and the C-library versions in number_text_detail, which are called
 * directly so that they are tested whichever route the public functions take. Tables fix the exact
 * format and the accepted spellings. After them, large samples from fixed seeds compare the C
 * route with std::to_chars and send floats through text and back. Values are built from and
 * compared as bit patterns where plain equality would hide a difference.
 */
#include "stage/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

using namespace stage;
namespace detail = stage::number_text_detail;

namespace {

// Copies the bytes because reading the integer through a float pointer would break the aliasing
// rules. Any pattern is accepted, including infinities and NaNs, so callers with random bits must
// filter them.
float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(NumberTextTest, WritesTheShortestTextThatReadsBack) {
    const float denormMin = std::numeric_limits<float>::denorm_min();
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of fixed and exponent form is expected: 1e10f is "1e+10" (5 characters) instead
    // of "10000000000" (11), while 123456792 (9) beats "1.2345679e+08" (13). Digits stop as soon
    // as the text reads back, so the smallest denormal, about 1.4e-45, needs only "1e-45".
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.7f, "0.7"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {123456792.0f, "123456792"},  // whole numbers exactly
        {0.0001f, "1e-04"},  // shorter than 0.0001
        {0.001f, "0.001"},  // as long as 1e-03: fixed wins
        {1e-05f, "1e-05"},
        {1.5e-07f, "1.5e-07"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.1754944e-38f, "1.1754944e-38"},
        {denormMin, "1e-45"},
        {FromBits(0x007fffff), "1.1754942e-38"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::nanf(""), "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text) << c.text;
        EXPECT_EQ(detail::FloatTextFromC(c.value), c.text) << c.text;
    }
}

// The C-library version against the standard library's, where it has one: every power of
// two (where the gap below a float is half the gap above) with its neighbours, and a
// fixed sample of all bit patterns.
#if defined(__cpp_lib_to_chars)
std::string StandardText(float value) {
    // More than enough for the shortest text of a float, which stays near 15 characters. to_chars
    // writes no terminator, so the length comes from `r.ptr`.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

TEST(NumberTextTest, CLibraryTextMatchesTheStandardLibrary) {
    std::vector<float> values;
    // From the smallest denormal, 2^-149, to the largest power of two a float holds, 2^127.
    for (int e = -149; e <= 127; ++e) {
        float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    // A fixed seed gives the same values in each run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) values.push_back(FromBits(uint32_t(random())));
    // Everyday decimals, which random bits seldom hit: a draw of 1234567 gives 1234.567.
    for (int i = 0; i < 20000; ++i) values.push_back(float(int(random() % 2000000)) / 1000.0f);
    int mismatches = 0;
    for (float v : values) {
        // Libraries differ in how they write a NaN's sign and payload, so there is no common text
        // to compare.
        if (std::isnan(v)) continue;
        std::string expected = StandardText(v);
        std::string got = detail::FloatTextFromC(v);
        // The counter rises only on a mismatch and goes on after the tenth, so the output stays
        // short while the total stays right.
        if (got != expected && ++mismatches <= 10)
            ADD_FAILURE() << "bits " << std::hex << Bits(v) << ": "
                          << got << " instead of " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

TEST(NumberTextTest, ReadsWhatTheStandardReads) {
    struct Case {
        const char* text;
        std::errc ec;
        size_t used;   // characters read
        double value;  // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    // `used` is where reading must stop: "1e" gives 1, since an exponent without digits is left
    // unread, and "0x10" gives 1, since hex is not read. Texts out of range are still consumed
    // whole, as in "1e39" with 4. "0e-50" is a real zero and no underflow.
    const Case cases[] = {
        {"0.7", std::errc(), 3, 0.7f},
        {"-0", std::errc(), 2, -0.0},
        {"1e-45", std::errc(), 5, std::numeric_limits<float>::denorm_min()},
        {"3.4028235e+38", std::errc(), 13, 3.4028235e38f},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5},
        {"1e", std::errc(), 1, 1},
        {"2x", std::errc(), 1, 2},
        {"0x10", std::errc(), 1, 0},
        {"inf", std::errc(), 3, inf},
        {"-Infinity", std::errc(), 9, -inf},
        {"1e39", std::errc::result_out_of_range, 4, 0},
        {"1e-50", std::errc::result_out_of_range, 5, 0},
        {"0e-50", std::errc(), 5, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
    };
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        for (bool fromC : {false, true}) {
            // No case reads as 42, so an untouched value can be told from a written one.
            float f = 42;
            NumberRead r = fromC ? detail::ParseFromC(c.text, end, f) : ParseNumber(c.text, end, f);
            EXPECT_EQ(r.ec, c.ec) << c.text << (fromC ? " (C library)" : "");
            if (c.ec != std::errc::invalid_argument) {
                EXPECT_EQ(size_t(r.ptr - c.text), c.used) << c.text;
            }
            if (c.ec == std::errc()) {
                EXPECT_EQ(f, float(c.value)) << c.text;
                // -0 equals 0 in the comparison above, so the sign needs its own check.
                EXPECT_EQ(std::signbit(f), std::signbit(c.value)) << c.text;
            } else {
                EXPECT_EQ(f, 42) << c.text << ": a refused text leaves the value";
            }
        }
    }
    // Kept out of the table because a NaN does not equal itself.
    float nan = 0;
    ASSERT_TRUE(ParseWholeNumber(std::string_view("nan"), nan));
    EXPECT_TRUE(std::isnan(nan));
    ASSERT_TRUE(ParseWholeNumber(std::string_view("-nan"), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(NumberTextTest, DoublesKeepTheirPrecision) {
    double d = 0;
    ASSERT_TRUE(ParseWholeNumber(std::string_view("0.1"), d));
    // Reading by way of a float would give about 0.1000000015 and fail here.
    EXPECT_EQ(d, 0.1);
    double fromC = 0;
    const char text[] = "1e-320";  // a double denormal
    // C functions may report a range error for a denormal result although they return it. Such a
    // value must be accepted, unlike a true underflow.
    EXPECT_EQ(detail::ParseFromC(text, text + 6, fromC).ec, std::errc());
    EXPECT_EQ(fromC, 1e-320);
    // The whole text has to be the number, so the trailing space refuses it.
    EXPECT_FALSE(ParseWholeNumber(std::string_view("1.5 "), d));
}

// Every float written and read again is the same float, by both routes.
TEST(NumberTextTest, TextReadsBackAsTheSameFloat) {
    std::mt19937 random(11);
    for (int i = 0; i < 100000; ++i) {
        float v = FromBits(uint32_t(random()));
        // A NaN's payload is not in its text, so its bits could not come back the same.
        if (!std::isfinite(v)) continue;
        for (bool fromC : {false, true}) {
            std::string text = fromC ? detail::FloatTextFromC(v) : FloatText(v);
            float back = 0;
            NumberRead r = fromC ? detail::ParseFromC(text.data(), text.data() + text.size(), back)
                                 : ParseNumber(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(r.ec, std::errc()) << text;
            // Compares bits, so that a lost minus sign on zero counts as a failure.
            ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
        }
    }
}

}  // namespace
