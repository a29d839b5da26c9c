/*
 * Plays text through a Typewriter and checks what its Text shows after a given number of frames or
 * seconds of harness time. The fixture puts both components on one object; a test starts a run
 * with Play or by writing the fields, advances time and compares the shown text with
 * whole-character prefixes. Counters in the callbacks tell a run that completes from one that is
 * stopped.
 */
#include "stage/ui/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/core/time.h"
#include "stage/ui/text.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

class TypewriterTest : public UiTest {
protected:
    TypewriterTest() {
        GameObject* o = Box("Caption", nullptr, {0, 0}, {800, 200}, false);
        text = o->AddComponent<Text>();
        writer = o->AddComponent<Typewriter>();
    }
    Text* text = nullptr;
    Typewriter* writer = nullptr;
};

// 9 code points: three Chinese (3 bytes each) and six ASCII.
const std::string kMixed = "你好，world!";

TEST(Utf8Test, CountsAndCutsAtCodePoints) {
    struct Case {
        std::string text;
        int count;
        int cutAfter;
        std::string prefix;
    };
    // Four code points of kMixed take 3 + 3 + 3 + 1 = 10 bytes. The four-byte literal is split
    // before "b" because a hex escape swallows the hex digits that follow it.
    const Case cases[] = {
        {"", 0, 2, ""},
        {"abc", 3, 2, "ab"},
        {kMixed, 9, 4, "你好，w"},
        {"a\xF0\x9F\x98\x80"
         "b",
         3, 2, "a\xF0\x9F\x98\x80"},  // a four-byte character
        {"\xFF"
         "x",
         2, 1, "\xFF"},  // a stray byte counts as one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::CountCodePoints(c.text), c.count) << c.text;
        EXPECT_EQ(c.text.substr(0, Utf8::PrefixBytes(c.text, c.cutAfter)), c.prefix) << c.text;
    }
}

TEST_F(TypewriterTest, RevealsChineseAndEnglishLetterByLetterOverTheDuration) {
    int done = 0, completeEvents = 0;
    writer->onComplete.AddListener([&] { ++completeEvents; });
    // Leftover text shows that Play clears the Text at once, before a frame has run.
    text->text = "old";
    writer->Play(kMixed, 0.9f, [&] { ++done; });
    EXPECT_EQ(text->text, "");
    // Starts with the empty string, so nine characters make ten entries and entry i holds i
    // characters.
    std::vector<std::string> seen{""};
    for (int frame = 1; frame <= 70; ++frame) {
        h.Frames(1);
        if (seen.back() != text->text) seen.push_back(text->text);
        if (frame == 21) {
            EXPECT_EQ(text->text, "你好，") << "a third of the time, a third shown";
        }
    }
    ASSERT_EQ(seen.size(), 10u) << "one step per character";
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(Utf8::CountCodePoints(seen[i]), int(i));
        EXPECT_EQ(kMixed.compare(0, seen[i].size(), seen[i]), 0) << "a prefix, cut whole";
    }
    EXPECT_EQ(text->text, kMixed);
    EXPECT_FALSE(writer->IsPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completeEvents, 1);
}

TEST_F(TypewriterTest, PaceAndClockFollowTheSettings) {
    writer->charsPerSecond = 10;
    // A duration of 0 leaves the pace to charsPerSecond: 0.25 s at 10 per second is 2.5, so two
    // characters show.
    writer->Play(kMixed, 0);
    h.Seconds(0.25f);
    EXPECT_EQ(text->text, "你好");

    Time::SetTimeScale(0);
    h.Seconds(0.3f);
    EXPECT_EQ(text->text, "你好") << "game time stands still";
    // The run goes on from 0.25 s, as the frozen stretch added nothing: 0.55 s in all gives 5.5,
    // so five characters show.
    writer->unscaledTime = true;
    h.Seconds(0.3f);
    EXPECT_EQ(text->text, "你好，wo");
    // The scale is set through a static call, so it is put back here instead of staying at 0 after
    // the test.
    Time::SetTimeScale(1);
}

TEST_F(TypewriterTest, CompleteShowsEverythingAndStopDoesNotComplete) {
    int done = 0;
    writer->Play(kMixed, 5, [&] { ++done; });
    h.Seconds(1);
    writer->Stop();
    std::string stopped = text->text;
    h.Seconds(1);
    EXPECT_EQ(text->text, stopped);
    EXPECT_EQ(done, 0);

    writer->Play(kMixed, 5, [&] { ++done; });
    h.Frames(2);
    writer->Skip();
    EXPECT_EQ(text->text, kMixed);
    EXPECT_EQ(done, 1);
    writer->Complete();
    EXPECT_EQ(done, 1) << "completes once";
}

TEST_F(TypewriterTest, RestartsFromItsFieldsAndTakesTheShownText) {
    text->text = "Hello";
    writer->CaptureText();
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(writer->fullText, "Hello");
    writer->duration = 0.5f;
    writer->Play();
    h.Seconds(0.6f);
    EXPECT_EQ(text->text, "Hello");

    writer->fullText = "再见";
    writer->duration = 1;
    // Writing `playing` and `elapsed` starts a run without Play. After 0.6 of 1 second, two
    // characters give 1.2, so one shows.
    writer->elapsed = 0;
    writer->playing = true;
    h.Seconds(0.6f);
    EXPECT_EQ(text->text, "再");
}

}  // namespace
}  // namespace stage::testing
