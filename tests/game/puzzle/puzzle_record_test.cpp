// The stored composition of the building puzzle: what is written reads back the same, and a
// damaged, truncated, older or hostile record is reported and skipped on its own while the
// other pieces still read.
#include "game/puzzle/puzzle_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stage/core/log.h"

using namespace wl;

namespace {

// Checks the composition's text form without a scene: pieces are written to text, read back and
// compared, and damaged text is fed to the reader. Records are separated by '|', and the reader
// fills a vector with the good ones and returns how many it skipped. Its log lines are checked as
// well; the log is shared between tests, so it is cleared before lines are counted. The helper
// here reduces pieces to their keys where only order and number matter.
std::vector<std::string> Keys(const std::vector<PuzzleItemData>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces) out.push_back(p.key);
    return out;
}

// A complete, valid record without its '|'; the tests add separators themselves and use it as the
// good neighbour of bad ones.
const std::string kApple =
    R"({"key":"Apple","position":{"x":1,"y":2,"z":0},"angle":{"x":0,"y":0,"z":30},"scale":{"x":0.8,"y":0.8,"z":1}})";

TEST(PuzzleRecord, NumbersSurviveAWriteAndARead) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Chosen to lose digits in careless formatting: the smallest positive float, a value just
    // under 360 and a negative zero. The third key shows that digits, '_' and '-' are allowed, and
    // its scales 0.01 and 100 are accepted.
    std::vector<PuzzleItemData> pieces = {
        {"Apple", {-123.456789f, 0.1f, 0}, {0, 0, 359.99997f}, {0.3f, 0.3f, 1}},
        {"Pear", {99999.99f, -tiny, -0.0f}, {0, 0, -30}, {1.7000001f, 2, 1}},
        {"Grapes_2-b", {1e-7f, 3, 0}, {0, 0, 1e-30f}, {0.01f, 100, 1}},
    };
    const std::string text = WritePuzzleComposition(pieces);
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 3);
    std::vector<PuzzleItemData> back;
    EXPECT_EQ(ReadPuzzleComposition(text, back), 0);
    ASSERT_EQ(back.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(back[i], pieces[i]) << i;
    // Stricter than comparing floats, where -0 equals 0: the second writing must give the same
    // characters.
    EXPECT_EQ(WritePuzzleComposition(back), text) << "-0 is written as 0, which reads the same";
}

TEST(PuzzleRecord, TheRecordHasItsMembersInOrder) {
    // Compares the exact text, so a changed member order or a number written as 1.0 instead of 1
    // fails here, even if it would still read.
    EXPECT_EQ(WritePuzzleRecord({"Apple", {1, 2.5f, 0}, {0, 0, 30}, {0.8f, 0.8f, 1}}),
              R"({"key":"Apple","position":{"x":1,"y":2.5,"z":0},"angle":{"x":0,"y":0,"z":30},)"
              R"("scale":{"x":0.8,"y":0.8,"z":1}})");
    std::vector<PuzzleItemData> none;
    EXPECT_EQ(WritePuzzleComposition(none), "");
    EXPECT_EQ(ReadPuzzleComposition("", none), 0);
    EXPECT_TRUE(none.empty());
}

TEST(PuzzleRecord, EachBadRecordIsReportedAndSkippedAndTheOthersRead) {
    // One table serves both outcomes: a non-empty why means that the record must be skipped and
    // the word logged, an empty one that it must read.
    struct Case {
        const char* what;
        std::string record;
        const char* why;  // a word of the log line; empty: the record reads
    };
    const std::string pos = R"("position":{"x":1,"y":2,"z":0})";
    // The two large positions fail for different reasons: 1e39 exceeds the largest float, about
    // 3.4e38, and is not finite, while 1e30 fits a float but lies outside the allowed range. Kiwi
    // reads although no such piece exists, because the reader checks a key's form and not whether
    // a template exists.
    const Case cases[] = {
        {"truncated", R"({"key":"Pear","position":{"x":3,"y":)", "syntax"},
        {"not an object", "[1,2,3]", "not an object"},
        {"no key", "{" + pos + "}", "key"},
        {"a number as key", R"({"key":7,)" + pos + "}", "key"},
        {"a path as key", R"({"key":"../Templates/Victory",)" + pos + "}", "key"},
        {"an empty key", R"({"key":"",)" + pos + "}", "key"},
        {"a key of 65 bytes", R"({"key":")" + std::string(65, 'a') + "\"," + pos + "}", "key"},
        {"no position", R"({"key":"Apple"})", "position"},
        {"position not an object", R"({"key":"Apple","position":[1,2,3]})", "position"},
        {"NaN as a string", R"({"key":"Apple","position":{"x":"NaN","y":0}})", "finite"},
        {"beyond a float", R"({"key":"Apple","position":{"x":1e39,"y":0}})", "finite"},
        {"a huge position", R"({"key":"Apple","position":{"x":1e30,"y":0}})", "beyond"},
        {"a mirrored scale", R"({"key":"Apple",)" + pos + R"(,"scale":{"x":-1,"y":1,"z":1}})",
         "scale"},
        {"a flat scale", R"({"key":"Apple",)" + pos + R"(,"scale":{"x":0,"y":0,"z":0}})", "scale"},
        {"a huge scale", R"({"key":"Apple",)" + pos + R"(,"scale":{"x":1e6,"y":1e6,"z":1}})",
         "scale"},
        {"an angle of null", R"({"key":"Apple",)" + pos + R"(,"angle":{"x":0,"y":0,"z":null}})",
         "angle"},
        {"a record of 5000 bytes",
         R"({"key":"Apple",)" + pos + ",\"pad\":\"" + std::string(5000, ' ') + "\"}", "longer"},
        {"older: no angle, scale or z", R"({"key":"Apple","position":{"x":4,"y":5}})", ""},
        {"older: scale without z", R"({"key":"Apple",)" + pos + R"(,"scale":{"x":2,"y":2}})", ""},
        {"unknown members", R"({"key":"Kiwi",)" + pos + R"(,"colour":"green"})", ""},
    };
    for (const Case& c : cases) {
        stage::Log::Clear();
        std::vector<PuzzleItemData> out;
        // The record under test stands between two good ones, so its number in the log is 2,
        // counted from 1. Two pieces left over prove that reading went on after the bad one; three
        // mean that it was accepted.
        const int skipped =
            ReadPuzzleComposition(kApple + "|" + c.record + "|" + kApple + "|", out);
        const bool bad = *c.why != 0;
        EXPECT_EQ(skipped, bad ? 1 : 0) << c.what;
        EXPECT_EQ(out.size(), bad ? 2u : 3u) << c.what << ": the good pieces still read";
        if (bad) {
            EXPECT_EQ(stage::Log::Count("piece 2 skipped"), 1) << c.what;
            EXPECT_GE(stage::Log::Count(c.why), 1) << c.what << ": says why";
        }
        for (const auto& p : out) EXPECT_TRUE(std::isfinite(p.position.x)) << c.what;
    }
}

TEST(PuzzleRecord, OlderRecordsTakeTheDefaults) {
    std::vector<PuzzleItemData> out;
    ASSERT_EQ(ReadPuzzleComposition(R"({"key":"Pear","position":{"x":4,"y":5}}|)", out), 0);
    ASSERT_EQ(out.size(), 1u);
    // Only key, x and y were given: z and the angle become 0 and the scale 1, not 0, which the
    // reader would reject as flat.
    EXPECT_EQ(out[0], (PuzzleItemData{"Pear", {4, 5, 0}, {0, 0, 0}, {1, 1, 1}}));
}

TEST(PuzzleRecord, ThousandsOfPiecesAreCutAtTheLimitInOneLine) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += kApple + "|";
    stage::Log::Clear();
    std::vector<PuzzleItemData> out;
    // Pieces past the limit count as skipped in the result although their records are valid, but
    // they share a single log line instead of filling the log with thousands.
    EXPECT_EQ(ReadPuzzleComposition(text, out), int(5000 - puzzle_limits::kPieces));
    EXPECT_EQ(out.size(), puzzle_limits::kPieces);
    EXPECT_EQ(stage::Log::Count("pieces past the first"), 1);
}

TEST(PuzzleRecord, SeparatorsAndBlanksBetweenRecordsAreNoPieces) {
    std::vector<PuzzleItemData> out;
    // The text splits into two empty parts, an apple, a part of blanks with a line break, and a
    // last apple. Empty and blank parts are passed over without counting as skipped, so the result
    // is 0 with two pieces.
    EXPECT_EQ(ReadPuzzleComposition("||" + kApple + "| \n |" + kApple, out), 0)
        << "a last record without its '|' (a cut write) still reads";
    EXPECT_EQ(Keys(out), (std::vector<std::string>{"Apple", "Apple"}));
}

}  // namespace
