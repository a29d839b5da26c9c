// The checked JSON path: every way a text can fail comes back as a message, and numbers are
// converted only when they fit.
#include "stage/core/json_read.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Nested empty arrays, depth levels deep: 3 gives [[[]]].
std::string Brackets(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(JsonReadTest, TextsThatCannotBeReadComeBackAsAMessage) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": 1e400})", "number overflow"},
        {R"([-1e400])", "number overflow"},
        {R"({"a": )", "parse error"},
        {"", "parse error"},
        {"\xff\xfe", "parse error"},
        {Brackets(kMaxJsonDepth + 1), "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        Json j;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, j, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(JsonReadTest, BracketsInStringsAndCommentsDoNotCountAsNesting) {
    // 400 brackets are well past the 256 levels allowed, so counting them in a comment or in the
    // string would refuse the text. The string also holds an escaped quote, which must not end it.
    // The object plus kMaxJsonDepth - 1 arrays make exactly the deepest nesting accepted.
    std::string deep(400, '[');
    std::string text = "// " + deep + "\n/* " + deep + " */ {\"s\": \"" + deep +
                       "\\\"\", \"a\": " + Brackets(kMaxJsonDepth - 1) + "}";
    Json j;
    std::string error;
    ASSERT_TRUE(ParseJson(text, j, error)) << error;
    EXPECT_EQ(j["s"].get<std::string>(), deep + "\"");
}

TEST(JsonReadTest, NumbersConvertOnlyWhenTheyFit) {
    int i = 7;
    float f = 7;
    uint64_t u = 7;
    EXPECT_TRUE(json::ToInt(Json::parse("2147483647"), i) && i == 2147483647);
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_TRUE(json::ToInt(Json::parse("-2147483648"), i) && i == -2147483647 - 1);
    // One past either end of int, the highest uint64_t, a fraction, and values that are not
    // numbers. Cutting 18446744073709551615 to 32 bits would give -1, so the range has to be
    // checked first.
    for (const char* bad :
         {"2147483648", "-2147483649", "18446744073709551615", "1.5", "\"5\"", "true", "null"}) {
        i = 7;
        EXPECT_FALSE(json::ToInt(Json::parse(bad), i)) << bad;
        EXPECT_EQ(i, 7) << "left as it was";
    }
    // The largest float is about 3.403e38, so 3.4e38 fits and 3.5e38 below does not.
    EXPECT_TRUE(json::ToFloat(Json::parse("3.4e38"), f));
    EXPECT_TRUE(json::ToFloat(Json::parse("-12"), f) && f == -12.0f);
    for (const char* bad : {"3.5e38", "-1e300", "\"1\"", "[1]"})
        EXPECT_FALSE(json::ToFloat(Json::parse(bad), f)) << bad;
    EXPECT_TRUE(json::ToUint64(Json::parse("18446744073709551615"), u));
    EXPECT_FALSE(json::ToUint64(Json::parse("-1"), u));
    EXPECT_FALSE(json::ToUint64(Json::parse("\"x\""), u));
}

}  // namespace
}  // namespace stage
