/*
 * Checks the conversion between the game's UTF-8 and Java's UTF-16 on plain strings, so no Java VM
 * is started. Valid text must convert exactly, and broken input must turn into U+FFFD without
 * swallowing the valid characters beside it.
 */
#ifdef WANDLIGHT_HAVE_JNI
#include "stage/android/jni_text.h"

#include <gtest/gtest.h>

namespace {

using stage::jni::Utf16ToUtf8;
using stage::jni::Utf8ToUtf16;

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class JniTextFromUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(JniTextFromUtf8, EachBadSequenceBecomesOneReplacement) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// A sequence that starts well and breaks off gives one replacement for all its bytes: e5 95
// becomes one. Bytes that cannot belong together give one each: 90 may not follow f4, as that
// would pass U+10FFFF, so f4 90 80 80 becomes four. In e5 e5 95 86 only the first e5 is lost, and
// the second starts a whole character.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniTextFromUtf8,
    ::testing::Values(Utf8Case{"Ascii", "RateUs", u"RateUs"},
                      Utf8Case{"Chinese", "商店", u"\u5546\u5e97"},
                      Utf8Case{"FourBytes", "\xf0\x9f\x8c\x9f", u"\xd83c\xdf1f"},
                      Utf8Case{"LastCodePoint", "\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},
                      Utf8Case{"PastTheLast", "\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},
                      Utf8Case{"Overlong",
                               "\xc0\xaf"
                               "a",
                               u"\xfffd\xfffd"
                               "a"},
                      Utf8Case{"OverlongThreeBytes", "\xe0\x80\xaf", u"\xfffd\xfffd\xfffd"},
                      Utf8Case{"EncodedSurrogate", "\xed\xa0\x80", u"\xfffd\xfffd\xfffd"},
                      Utf8Case{"StrayContinuation",
                               "a\x80"
                               "b",
                               u"a\xfffd"
                               "b"},
                      Utf8Case{"TruncatedAtTheEnd", "a\xe5\x95", u"a\xfffd"},
                      Utf8Case{"BrokenBeforeAnAscii",
                               "\xe5\x95"
                               "b",
                               u"\xfffd"
                               "b"},
                      Utf8Case{"BrokenBeforeALead", "\xe5\xe5\x95\x86", u"\xfffd\u5546"},
                      Utf8Case{"Nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JniText, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(Utf16ToUtf8(u"\xd83c\xdf1f"), "\xf0\x9f\x8c\x9f");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xd83c)}), "\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xdf1f), u'a'}),
              "\xef\xbf\xbd"
              "a");
    // The first high half has no partner and is replaced; the second must still pair with the low
    // half after it.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xd83c), char16_t(0xd83c), char16_t(0xdf1f)}),
              "\xef\xbf\xbd\xf0\x9f\x8c\x9f");
    EXPECT_EQ(Utf16ToUtf8(u"\u00e9\u5546"), "\xc3\xa9\xe5\x95\x86");
}

}  // namespace
#endif
