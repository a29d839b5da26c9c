/*
 * Renders JSON recipes into sample buffers and checks their length, level and pitch by measuring
 * the samples directly, with no mixer involved. Recipes take two routes: SynthesizeClip makes a
 * sound that plays once, and SynthesizeLoop makes music whose length is set in beats and whose end
 * must join its start. Both return null and fill in an error text when a recipe is refused. The
 * Clip and Loop helpers turn such a refusal into a test failure that shows the text.
 */
#include "stage/audio/synth.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/stage/audio/signal.h"

namespace stage {
namespace {

using nlohmann::json;
using test::At;
using test::kRate;
using test::Peak;
using test::ToneAmplitude;

// Uses EXPECT because a fatal assertion cannot return from a function with a result. A refused
// recipe therefore still comes back as null, and callers assert on it before reading the samples.
std::shared_ptr<const PcmClip> Clip(const char* text) {
    std::string error;
    auto clip = SynthesizeClip(json::parse(text), kRate, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::shared_ptr<const PcmClip> Loop(const char* text) {
    std::string error;
    auto clip = SynthesizeLoop(json::parse(text), kRate, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(NoteFrequency, NamesNumbersRestsAndNonsense) {
    struct Case {
        const char* text;
        double hz;
    };
    // A frequency of 0 is a rest and -1 stands for any negative result, meaning the text is
    // refused. Pitches are tuned in equal steps from A4: C4 lies 9 semitones below, so 440 *
    // 2^(-9/12) = 261.626. The sharp comes before the octave, which is a single digit, so "C4#"
    // and "A10" fail.
    const Case cases[] = {
        {"A4", 440.0},    {"C4", 261.626}, {"C#5", 554.365}, {"Eb3", 155.563}, {"B0", 30.868},
        {"G9", 12543.85}, {"a4", 440.0},   {"880", 880.0},   {"27.5", 27.5},   {"-", 0.0},
        {"_", 0.0},       {"x", 0.0},      {"H4", -1},       {"C", -1},        {"C#", -1},
        {"", -1},         {"A10", -1},     {"C4#", -1},      {"99999", -1},    {"4x", -1},
    };
    for (const auto& c : cases) {
        double hz = NoteFrequency(c.text);
        if (c.hz < 0)
            EXPECT_LT(hz, 0) << c.text;
        else
            EXPECT_NEAR(hz, c.hz, 0.01) << c.text;
    }
}

TEST(SynthesizeClip, SteadyToneHasItsFrequencyVolumeAndLength) {
    auto clip = Clip(R"({"wave": "sine", "freq": 441, "duration": 0.5,
                         "adsr": [0, 0, 1, 0.1], "volume": 0.5})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->rate, kRate);
    // The release comes on top of the duration: 0.5 + 0.1 s.
    EXPECT_NEAR(clip->Seconds(), 0.6, 0.001);
    // The window runs from 0.1 s to about 0.2 s, well inside the held part of the tone.
    EXPECT_NEAR(ToneAmplitude(clip->samples, test::kToneA, At(0.1)), 0.5, 0.01);
    EXPECT_LT(ToneAmplitude(clip->samples, test::kToneB, At(0.1)), 0.01);
    // The release fades to silence by the end.
    EXPECT_LT(Peak(clip->samples, clip->samples.size() - 50), 0.01f);
}

TEST(SynthesizeClip, EveryWaveformSounds) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        // No envelope is given, so the peak depends on the default one and is held to loose
        // bounds.
        json recipe = {{"wave", wave}, {"freq", 441}, {"duration", 0.2}, {"volume", 0.5}};
        std::string error;
        auto clip = SynthesizeClip(recipe, kRate, &error);
        ASSERT_TRUE(clip) << wave << ": " << error;
        EXPECT_GT(Peak(clip->samples), 0.2f) << wave;
        EXPECT_LE(Peak(clip->samples), 0.95f) << wave;
    }
}

TEST(SynthesizeClip, NoteSequenceKeepsItsTimingAndRests) {
    // 441 Hz for 0.1 s, a 0.1 s rest, then 882 Hz for two steps.
    auto clip = Clip(R"({"wave": "sine", "notes": "441 - 882:2", "step": 0.1,
                         "adsr": [0, 0, 1, 0], "volume": 0.5})");
    ASSERT_TRUE(clip);
    // The steps are 1 + 1 + 2 = 4, at 0.1 s each.
    EXPECT_NEAR(clip->Seconds(), 0.4, 0.001);
    EXPECT_NEAR(ToneAmplitude(clip->samples, test::kToneA, 0, At(0.1)), 0.5, 0.02);
    // Leaves out the first and last sample of the rest, so rounding at the note edges cannot spoil
    // the exact zero.
    EXPECT_EQ(Peak(clip->samples, At(0.1) + 1, At(0.1) - 2), 0.0f);
    EXPECT_NEAR(ToneAmplitude(clip->samples, test::kToneB, At(0.2), At(0.2)), 0.5, 0.02);
    EXPECT_LT(ToneAmplitude(clip->samples, test::kToneA, At(0.2), At(0.2)), 0.02);
}

TEST(SynthesizeClip, LayersAddUpAndLoudRecipesAreLimited) {
    auto clip = Clip(R"({"layers": [
        {"wave": "sine", "freq": 441, "duration": 0.2, "adsr": [0, 0, 1, 0], "volume": 0.3},
        {"wave": "sine", "freq": 1764, "duration": 0.2, "start": 0.1, "adsr": [0, 0, 1, 0],
         "volume": 0.2}]})");
    ASSERT_TRUE(clip);
    // The second layer starts at 0.1 s and lasts 0.2 s, so it sets the length of the clip.
    EXPECT_NEAR(clip->Seconds(), 0.3, 0.001);
    EXPECT_NEAR(ToneAmplitude(clip->samples, test::kToneA, 0, At(0.1)), 0.3, 0.01);
    EXPECT_LT(ToneAmplitude(clip->samples, test::kToneC, 0, At(0.1)), 0.01);
    EXPECT_NEAR(ToneAmplitude(clip->samples, test::kToneC, At(0.1), At(0.1)), 0.2, 0.01);

    auto loud = Clip(R"({"wave": "square", "freq": 441, "duration": 0.2, "volume": 4})");
    ASSERT_TRUE(loud);
    // A square wave at volume 4 would go far past full scale, and is brought down to a peak of
    // 0.95.
    EXPECT_NEAR(Peak(loud->samples), 0.95f, 0.001f);
}

TEST(SynthesizeClip, SweepsMoveThePitch) {
    auto clip = Clip(R"({"wave": "sine", "freq": [441, 1764], "duration": 4.0,
                         "adsr": [0, 0, 1, 0], "volume": 0.5})");
    ASSERT_TRUE(clip);
    // In 0.02 s of a 4 s sweep the pitch hardly moves, so a window that short can be measured as a
    // steady tone. It still drifts a little, hence a threshold of 0.3 for a volume of 0.5.
    size_t window = At(0.02);
    EXPECT_GT(ToneAmplitude(clip->samples, test::kToneA, 0, window), 0.3);
    EXPECT_LT(ToneAmplitude(clip->samples, test::kToneA, At(3.9), window), 0.05);
    EXPECT_GT(ToneAmplitude(clip->samples, test::kToneC, clip->samples.size() - window, window),
              0.3);
}

TEST(SynthesizeClip, SameRecipeSameSamplesAndSeedsChangeNoise) {
    const char* noise = R"({"wave": "noise", "duration": 0.2, "lowpass": [500, 4000], "seed": 7})";
    auto a = Clip(noise);
    auto b = Clip(noise);
    auto c = Clip(R"({"wave": "noise", "duration": 0.2, "lowpass": [500, 4000], "seed": 8})");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);

    std::string error;
    json recipe = json::parse(noise);
    auto cached = SynthesizeCached(recipe, kRate, false, &error);
    // This compares pointers: the second call must hand back the very same clip, not an equal
    // copy.
    EXPECT_EQ(cached, SynthesizeCached(recipe, kRate, false, &error));
    EXPECT_EQ(cached->samples, a->samples);
}

TEST(SynthesizeClip, BrokenRecipesAreRefusedWithAReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    // Misspelt or misplaced keys are refused instead of ignored, so a typing slip cannot quietly
    // fall back to a default. Each reason is a fragment that the message must contain. Layers are
    // numbered from 0, so "layer 1" is the second one.
    const Case cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({"wave": "bell"})", "unknown wave"},
        {R"({"wave": 3})", "unknown wave"},
        {R"({"volme": 0.5})", "unknown key 'volme'"},
        {R"({"notes": "C5 Q5"})", "unknown note 'Q5'"},
        {R"({"notes": "C5:0"})", "bad length"},
        {R"({"notes": ["C5"]})", "'notes' must be a string"},
        {R"({"notes": "- -"})", "no notes"},
        {R"({"notes": "C5", "freq": 440})", "either 'notes' or 'freq'"},
        {R"({"freq": [100, 200, 300]})", "'freq'"},
        {R"({"freq": -5})", "'freq'"},
        {R"({"adsr": [0.1, 0.1, 2, 0.1]})", "'adsr'"},
        {R"({"adsr": [0.1, 0.1]})", "'adsr'"},
        {R"({"volume": "loud"})", "'volume' must be a number"},
        {R"({"volume": 9})", "'volume' is out of range"},
        {R"({"vibrato": [5, 50]})", "'vibrato'"},
        {R"({"tremolo": 5})", "'tremolo' must be a pair"},
        {R"({"layers": []})", "non-empty list"},
        {R"({"layers": [{"wave": "sine"}], "pitch": 2})", "unknown key 'pitch'"},
        {R"({"layers": [{"wave": "sine"}, {"wave": "organ"}]})", "layer 1: unknown wave"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = SynthesizeClip(json::parse(c.recipe), kRate, &error);
        EXPECT_FALSE(clip) << c.recipe;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.recipe << " gave: " << error;
    }
}

TEST(SynthesizeLoop, LengthComesFromBeatsAndShortTracksRepeat) {
    // One beat is 0.5 s; the one-note track repeats on every beat of the 8-beat loop.
    auto loop = Loop(R"({"bpm": 120, "beats": 8, "tracks": [
        {"wave": "sine", "notes": "441", "step": 1, "gate": 0.5, "adsr": [0, 0, 1, 0],
         "volume": 0.5}]})");
    ASSERT_TRUE(loop);
    // 8 beats of 0.5 s each.
    EXPECT_EQ(loop->samples.size(), At(4.0));
    for (int beat = 0; beat < 8; ++beat) {
        double t = beat * 0.5;
        // A gate of 0.5 lets the note sound for half of its step, 0.25 s. The tone is measured
        // over the first 0.2 s of the beat and the silence from 0.26 s to 0.46 s, clear of the
        // next note at 0.5 s.
        EXPECT_NEAR(ToneAmplitude(loop->samples, test::kToneA, At(t), At(0.2)), 0.5, 0.02) << beat;
        EXPECT_EQ(Peak(loop->samples, At(t + 0.26), At(0.2)), 0.0f) << beat;
    }
    // Without "beats" the loop is as long as its longest track.
    auto fitted = Loop(R"({"bpm": 60, "tracks": [{"notes": "C4 D4 E4"}, {"notes": "C3"}]})");
    ASSERT_TRUE(fitted);
    // Three notes of one beat each, at 1 s a beat. The one-note track is shorter and does not set
    // the length.
    EXPECT_EQ(fitted->samples.size(), At(3.0));
}

TEST(SynthesizeLoop, TailsPastTheEndWrapToTheStart) {
    // A note starting on the last beat sounds for two beats: its second beat is heard at the
    // start of the loop, so the loop repeats without a cut.
    auto loop = Loop(R"({"bpm": 60, "beats": 4, "tracks": [
        {"wave": "sine", "notes": "- - - 441", "step": 1, "gate": 2, "adsr": [0, 0, 1, 0],
         "volume": 0.5}]})");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->samples.size(), At(4.0));
    // The note starts at 3 s and sounds until 5 s, one second past the end, so it is heard again
    // from 0 to 1 s. The three windows look at that wrapped tail, the silence after it and the
    // start of the note.
    EXPECT_NEAR(ToneAmplitude(loop->samples, test::kToneA, At(0.2), At(0.5)), 0.5, 0.02);
    EXPECT_EQ(Peak(loop->samples, At(1.1), At(1.8)), 0.0f);
    EXPECT_NEAR(ToneAmplitude(loop->samples, test::kToneA, At(3.2), At(0.5)), 0.5, 0.02);
}

TEST(SynthesizeLoop, BrokenLoopsAreRefused) {
    // These cover missing and empty tracks, a tempo of zero, an unknown key, a bad recipe inside a
    // track, and valid JSON that is not an object.
    const char* cases[] = {
        R"({"bpm": 120})",
        R"({"tracks": []})",
        R"({"bpm": 0, "tracks": [{"notes": "C4"}]})",
        R"({"tempo": 90, "tracks": [{"notes": "C4"}]})",
        R"({"tracks": [{"notes": "C4", "wave": "kazoo"}]})",
        R"("start")",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(SynthesizeLoop(json::parse(text), kRate, &error)) << text;
        // Only the presence of a reason is checked here, not its wording.
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace stage
