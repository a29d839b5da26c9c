/*
 * Plays groups of known tones through a SoundLibrary and a real Mixer, and checks them in three
 * ways: the record of started plays, the counts of playing and pending voices, and the tones found
 * in the mixed samples. An undelayed play starts at once, while a delayed one waits until Update
 * has moved game time far enough. Rendering is a separate step, so a voice started during Frames
 * is still at its beginning when Mix is next called.
 */
#include "stage/audio/sound_library.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stage/core/log.h"
#include "tests/stage/audio/signal.h"

namespace stage {
namespace {

using test::kWindow;
using test::ToneAmplitude;

// Long steady tones, so a clip is still sounding whenever a test looks.
nlohmann::json Tone(double hz, double volume = 0.2) {
    // The envelope holds full level throughout, so the measured amplitude equals the volume. At
    // 0.2 a voice, the four voices that one test plays together add up to 0.8 and stay below full
    // scale.
    return {{"wave", "sine"},
            {"freq", hz},
            {"duration", 2.0},
            {"adsr", {0, 0, 1, 0}},
            {"volume", volume}};
}

class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // A group is either one recipe or a list of recipes, and each entry of a list becomes a
        // clip to pick from.
        nlohmann::json groups = {
            {"tone", Tone(test::kToneA)},
            {"other", Tone(test::kToneB)},
            {"three", {Tone(test::kToneA), Tone(test::kToneB), Tone(test::kToneC)}},
        };
        ASSERT_EQ(library.LoadJson(groups, "test groups"), 3);
    }

    // Nothing is skipped before measuring, so a voice has to start and stop promptly for the
    // expected levels to hold.
    std::vector<float> Mix(int frames = kWindow) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer.Mix(out.data(), frames);
        return out;
    }

    // Steps the library like the engine does: 60 frames a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) library.Update(1.0f / 60.0f);
    }

    // Declared before the library, which is built on it, so that it is destroyed after it.
    Mixer mixer{test::kRate};
    SoundLibrary library{mixer};
};

TEST_F(SoundLibraryTest, PlaysAreMixedAndRecordedInOrder) {
    EXPECT_TRUE(library.HasGroup("tone"));
    EXPECT_FALSE(library.HasGroup("Tone"));
    library.Play("tone");
    library.Play("other", 0.0f, 0.5f);
    library.Play("tone");
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"tone", "other", "tone"}));
    EXPECT_EQ(library.PlayingCount("tone"), 2);
    EXPECT_EQ(library.PlayingCount("other"), 1);

    auto out = Mix();
    EXPECT_NEAR(ToneAmplitude(out, test::kToneA), 0.4, 0.01);  // two voices of 0.2
    EXPECT_NEAR(ToneAmplitude(out, test::kToneB), 0.1, 0.01);  // volume 0.5

    library.ClearPlayed();
    EXPECT_TRUE(library.PlayedGroups().empty());
}

TEST_F(SoundLibraryTest, StopSilencesEveryInstanceOfOnlyThatGroup) {
    for (int i = 0; i < 3; ++i) library.Play("tone");
    library.Play("other");
    // Lets the voices get under way, so that Stop is tried on clips already sounding.
    Mix(1000);
    library.Stop("tone");
    EXPECT_EQ(library.PlayingCount("tone"), 0);
    auto out = Mix();
    EXPECT_LT(ToneAmplitude(out, test::kToneA), 0.001);
    EXPECT_NEAR(ToneAmplitude(out, test::kToneB), 0.2, 0.01);

    library.StopAll();
    out = Mix();
    EXPECT_EQ(test::Peak(out), 0.0f);
}

TEST_F(SoundLibraryTest, StopCancelsDelayedPlays) {
    library.Play("tone", 0.5f);
    library.Play("tone", 2.0f);
    library.Play("other", 0.5f);
    EXPECT_EQ(library.PendingCount("tone"), 2);
    library.Stop("tone");
    EXPECT_EQ(library.PendingCount("tone"), 0);
    // 3 s is past the longer delay of 2 s, so a cancelled play that survived would show up in the
    // record.
    Frames(180);
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"other"}));
    auto out = Mix();
    EXPECT_LT(ToneAmplitude(out, test::kToneA), 0.001);
    EXPECT_GT(ToneAmplitude(out, test::kToneB), 0.1);
}

TEST_F(SoundLibraryTest, DelayedPlayStartsWhenItsGameTimeHasPassed) {
    library.Play("tone", 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(library.PlayedGroups().empty());
    EXPECT_EQ(test::Peak(Mix(512)), 0.0f);
    // Thirty float steps of 1/60 s have to count as the full 0.5 s, with no extra frame needed.
    Frames(1);  // 0.5 s
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"tone"}));
    EXPECT_EQ(library.PendingCount("tone"), 0);
    EXPECT_GT(ToneAmplitude(Mix(), test::kToneA), 0.15);
}

TEST_F(SoundLibraryTest, PlaysDueInTheSameUpdateStartMostOverdueFirst) {
    library.Play("tone", 0.3f);
    library.Play("other", 0.1f);
    library.Play("three", 0.1f);
    // At 0.2 s both plays with a delay of 0.1 s are due and equally late, so they start in the
    // order they were asked for. "tone" was asked for first but waits for 0.3 s, which the next
    // update passes at 0.4 s.
    library.Update(0.2f);
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"other", "three"}));
    library.Update(0.2f);
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"other", "three", "tone"}));
}

TEST_F(SoundLibraryTest, UnknownGroupPlaysNothingAndIsLoggedOncePerName) {
    library.Play("missing");
    library.Play("missing", 1.0f);
    library.Play("missing");
    library.Play("");
    // Runs past the delay of the second request, giving it its chance to log the name again.
    Frames(120);
    EXPECT_TRUE(library.PlayedGroups().empty());
    EXPECT_EQ(test::Peak(Mix()), 0.0f);
    EXPECT_EQ(Log::Count("\"missing\""), 1);
    // The log puts names in quotes, so the empty name shows as a bare pair of quotes and counts as
    // a name of its own.
    EXPECT_EQ(Log::Count("\"\""), 1);
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().front().level, LogLevel::Warning);
}

TEST_F(SoundLibraryTest, PickerChoosesTheClipOfAGroup) {
    std::vector<int> asked;
    std::vector<int> answers = {2, 0, 1, 7};
    // The picker receives the number of clips and returns an index. There are four answers, so a
    // fifth call would read past the end of the list; the single-clip play at the end must not
    // ask.
    library.SetPicker([&](int n) {
        asked.push_back(n);
        return answers[asked.size() - 1];
    });
    // The tones expected for the answers 2, 0, 1 and 7 in turn.
    const double tones[] = {test::kToneC, test::kToneA, test::kToneB, test::kToneC};
    for (double hz : tones) {
        library.Play("three");
        auto out = Mix();
        EXPECT_GT(ToneAmplitude(out, hz), 0.15) << hz;  // 7 is out of range: the last clip
        // Clears the mixer so that the next window holds only the newly picked clip.
        library.StopAll();
    }
    library.Play("tone");  // one clip: nothing to pick
    EXPECT_EQ(asked, (std::vector<int>{3, 3, 3, 3}));
}

// Which clip of "three" each of `plays` plays picked, by the tone it makes.
std::vector<int> PickedClips(uint32_t seed, int plays) {
    // A mixer and library of its own give every run the same starting state, so the seed alone
    // decides the picks.
    Mixer mixer(test::kRate);
    SoundLibrary library(mixer);
    library.LoadJson({{"three", {Tone(test::kToneA), Tone(test::kToneB), Tone(test::kToneC)}}},
                     "test");
    library.SetSeed(seed);
    std::vector<int> picks;
    std::vector<float> out(kWindow);
    for (int i = 0; i < plays; ++i) {
        library.Play("three");
        mixer.Mix(out.data(), kWindow);
        library.StopAll();
        // The strongest of the three tones identifies the clip, and its index here matches its
        // place in the group.
        int best = 0;
        double tones[] = {test::kToneA, test::kToneB, test::kToneC};
        for (int k = 1; k < 3; ++k)
            if (ToneAmplitude(out, tones[k]) > ToneAmplitude(out, tones[best])) best = k;
        picks.push_back(best);
    }
    return picks;
}

TEST(SoundLibraryRandom, SeededPicksRepeatAndCoverTheGroup) {
    // If the picks are even, 30 plays miss one of three clips with a chance of about 3 * (2/3)^30,
    // or 1 in 64000. The fixed seed gives the same outcome on each run.
    auto a = PickedClips(5, 30);
    EXPECT_EQ(a, PickedClips(5, 30));
    for (int clip = 0; clip < 3; ++clip)
        EXPECT_NE(std::find(a.begin(), a.end(), clip), a.end()) << clip;
}

TEST_F(SoundLibraryTest, SoundSwitchOffSkipsPlaysWithoutRecordingThem) {
    bool on = false;
    library.SetSoundSwitch([&] { return on; });
    library.Play("tone");
    EXPECT_TRUE(library.PlayedGroups().empty());
    EXPECT_EQ(library.PlayingCount("tone"), 0);
    EXPECT_TRUE(Log::Contains("skipped \"tone\""));

    // A delayed play looks at the switch when it comes due.
    library.Play("other", 0.5f);
    library.Play("tone", 1.0f);
    // Both plays were asked for while the switch was off and are still waiting. After 31 frames,
    // 0.517 s, "other" comes due with the switch on and starts. After 61 frames, 1.017 s, "tone"
    // comes due with it off and is dropped.
    on = true;
    Frames(31);
    on = false;
    Frames(30);
    EXPECT_EQ(library.PlayedGroups(), (std::vector<std::string>{"other"}));
    auto out = Mix();
    EXPECT_GT(ToneAmplitude(out, test::kToneB), 0.15);
    EXPECT_LT(ToneAmplitude(out, test::kToneA), 0.001);
}

TEST_F(SoundLibraryTest, BrokenDefinitionsAreLoggedAndTheRestKept) {
    nlohmann::json groups = {
        {"good", Tone(test::kToneA)},
        {"half", {Tone(test::kToneB), {{"wave", "bell"}}}},
        {"bad", {{"notes", "Z9"}}},
    };
    // "half" counts because one of its two clips is good, while "bad" is left with none. Clips are
    // numbered from 0 in the messages, so clip 1 is the second.
    EXPECT_EQ(library.LoadJson(groups, "broken.json"), 2);
    EXPECT_TRUE(library.HasGroup("good"));
    EXPECT_EQ(library.ClipCount("half"), 1);
    EXPECT_FALSE(library.HasGroup("bad"));
    EXPECT_TRUE(Log::Contains("broken.json: group \"half\" clip 1: unknown wave"));
    EXPECT_TRUE(Log::Contains("broken.json: group \"bad\" has no playable clip"));

    // The top level must be an object of named groups, so a list adds nothing.
    EXPECT_EQ(library.LoadJson(nlohmann::json::array(), "list.json"), 0);
    EXPECT_EQ(library.Load("/nonexistent/groups.json"), 0);
    EXPECT_TRUE(Log::Contains("/nonexistent/groups.json"));
    // Failed loads leave the groups from SetUp in place.
    EXPECT_TRUE(library.HasGroup("tone"));
}

TEST_F(SoundLibraryTest, RedefiningAGroupReplacesItAndStopsItsOldClips) {
    library.Play("tone");
    library.LoadJson({{"tone", Tone(test::kToneC)}}, "again");
    // The voice of the old definition is stopped by the reload itself, before anything plays the
    // new one.
    EXPECT_EQ(library.PlayingCount("tone"), 0);
    library.Play("tone");
    auto out = Mix();
    EXPECT_GT(ToneAmplitude(out, test::kToneC), 0.15);
    EXPECT_LT(ToneAmplitude(out, test::kToneA), 0.001);
}

}  // namespace
}  // namespace stage
