/*
 * Checks LineBreak::Break in two ways: a table of texts with their exact expected lines, and
 * random Chinese text tested against general rules. Lines is the path into the breaker: it turns
 * the text into code points with made-up advances, so no font is needed, and cuts the text at the
 * ranges that come back. Utf8 and Joined turn those lines into one bracketed string, which makes a
 * failed comparison readable. The table pins down where balancing moves a break; the random test
 * checks only order, width and the punctuation rules.
 */
#include "stage/render/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stage;

namespace {

// Han characters and full-width punctuation one unit wide, everything else half a unit.
std::vector<std::u32string> Lines(const std::u32string& text, float wrap) {
    std::vector<uint32_t> cps(text.begin(), text.end());
    std::vector<float> advances;
    // ASCII, spaces included, counts as half a unit: "see the cat" is 11 characters, 5.5 units,
    // and exactly fills a wrap of 5.5.
    for (uint32_t c : cps) advances.push_back(c < 0x80 ? 0.5f : 1.0f);
    std::vector<std::u32string> out;
    // The ranges are half-open and index code points, which match the positions in a u32string one
    // to one. They may leave gaps: the space at a break belongs to neither line, as in "hello" and
    // "world".
    for (const LineBreak::Line& line : LineBreak::Break(cps, advances, wrap))
        out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Three bytes reach up to U+FFFF, enough for the characters used here. For example
            // U+770B gives E7 9C 8B.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Joined(const std::vector<std::u32string>& lines) {
    std::string out;
    // The brackets tell one empty line, "[]", from no lines at all, "".
    for (const auto& l : lines) out.append("[").append(Utf8(l)).append("]");
    return out;
}

// The expected lines show that balancing keeps the number of lines: 13 characters at width 6 would
// fill up as 6, 6 and 1, but come out as 5, 5 and 3. A last line of three after one of four stays
// as it is.
TEST(LineBreakTest, LinesOfChineseEnglishAndMixedText) {
    struct Case {
        const char* what;
        std::u32string text;
        float wrap;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"a lone character on the last line is balanced (the break falls at the comma)",
         U"看，小猫咪不疼了，还穿上了新鞋子！",
         16,
         {U"看，小猫咪不疼了，", U"还穿上了新鞋子！"}},
        {"three lines stay three, the last one no longer alone",
         U"一二三四五六七八九十甲乙丙",
         6,
         {U"一二三四五", U"六七八九十", U"甲乙丙"}},
        {"a full stop never starts a line",
         U"小猫咪喵。小狗汪汪叫",
         4,
         {U"小猫咪", U"喵。小狗", U"汪汪叫"}},
        {"an opening quote never ends a line",
         U"小猫说「喵喵」好不好",
         4,
         {U"小猫说", U"「喵喵」", U"好不好"}},
        {"a run of closing marks stays together",
         U"你真的来了吗？！」我们",
         6,
         {U"你真的来了", U"吗？！」我们"}},
        {"an ellipsis is never split", U"一二三四五……六七八", 6, {U"一二三四", U"五……六七八"}},
        {"a dash is never split", U"一二三四五——六七八", 6, {U"一二三四五", U"——六七八"}},
        {"text that fits is one line", U"你好！", 10, {U"你好！"}},
        {"text that fits exactly is one line", U"你好你好", 4, {U"你好你好"}},
        {"a last line of three is left as it is", U"你好你好你好你", 4, {U"你好你好", U"你好你"}},
        {"English breaks at spaces", U"hello world again", 4.5f, {U"hello", U"world", U"again"}},
        {"English keeps a last short word", U"see the cat go", 5.5f, {U"see the cat", U"go"}},
        {"English words stay whole inside Chinese",
         U"我们一起去 park 玩",
         7,
         {U"我们一起去", U"park 玩"}},
        {"mixed text with a lone last pair is balanced",
         U"我们去 park 玩一玩吧",
         5,
         {U"我们去", U"park 玩", U"一玩吧"}},
        {"a word moves down when balancing", U"我喜欢 cat 和狗", 6, {U"我喜欢", U"cat 和狗"}},
        {"one character per line when nothing else fits", U"小猫", 1, {U"小", U"猫"}},
        {"narrower than a character: still one per line", U"小猫", 0.3f, {U"小", U"猫"}},
        {"punctuation stays with its character at a narrow width", U"你好！", 1, {U"你", U"好！"}},
        {"quotes stay with the character they hold", U"「好」", 1, {U"「好」"}},
        {"no wrap keeps one line",
         U"看，小猫咪不疼了，还穿上了新鞋子！",
         0,
         {U"看，小猫咪不疼了，还穿上了新鞋子！"}},
        {"empty text is one empty line", U"", 5, {U""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(Lines(c.text, c.wrap)), Joined(c.lines)) << c.what;
}

// Random Chinese with punctuation at many widths: the lines hold the whole text in order,
// none is wider than the wrap, none starts with a closing mark or ends with an opening one.
TEST(LineBreakTest, EveryLineFitsAndKeepsPunctuationRules) {
    const std::u32string han = U"小猫咪鞋子新穿上了看不疼还一起去玩吧";
    const std::u32string closing = U"，。！？、；：」）》";
    const std::u32string opening = U"「（《";
    // The fixed seed makes the same texts and widths on every run, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the higher ones are
        // used.
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::u32string text;
        size_t length = 1 + next(40);
        while (text.size() < length) {
            // An opening mark always gets a Han character after it and a closing mark one before
            // it, so no text starts with a closing mark or ends with an opening one. Without that
            // the rules below could not hold for every text.
            uint32_t pick = next(10);
            if (pick == 0) text += opening[next(uint32_t(opening.size()))];
            text += han[next(uint32_t(han.size()))];
            if (pick == 1) text += closing[next(uint32_t(closing.size()))];
        }
        // Widths run from 4 to 15. The longest group that must stay together here is two units, a
        // character and its mark, so a break that fits always exists.
        float wrap = float(4 + next(12));
        std::vector<std::u32string> lines = Lines(text, wrap);
        std::u32string whole;
        for (const auto& line : lines) {
            whole += line;
            SCOPED_TRACE(Utf8(text) + " at " + std::to_string(wrap) + ": " + Joined(lines));
            // This has to stop the test, because front() and back() below are undefined on an
            // empty string.
            ASSERT_FALSE(line.empty());
            // The character count equals the width, since this text has no ASCII and every advance
            // is one unit.
            EXPECT_LE(float(line.size()), wrap);
            EXPECT_EQ(closing.find(line.front()), std::u32string::npos);
            EXPECT_EQ(opening.find(line.back()), std::u32string::npos);
        }
        // There are no spaces to drop at a break, so the lines put together must give back the
        // text exactly.
        EXPECT_EQ(Utf8(whole), Utf8(text));
    }
}

}  // namespace
