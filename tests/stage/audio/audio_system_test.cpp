/*
 * Drives the audio system frame by frame and checks what it mixes, what it reports and what it
 * logs. Calls to the sounds and the music change their state, Update moves delays and fades on,
 * and Render pulls the mixed samples, so a test decides exactly how much time and sound passes.
 * The early tests use the game's own sound folder; the fixture tests write small definitions with
 * known tones, so that effects and music can be measured apart in one mix. The settings store is
 * made before the system that refers to it.
 */
#include "stage/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/platform/paths.h"
#include "tests/stage/audio/signal.h"

namespace stage {
namespace {

using test::ToneAmplitude;

std::string SoundDir() {
    return Paths::ContentDir() + "/sound";
}

// Returns one float for each frame asked for. Asking for zero gives an empty vector but still
// makes the MixForTest call, which ScriptedRun relies on.
std::vector<float> Render(AudioSystem& audio, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    audio.MixForTest(out.data(), frames);
    return out;
}

// The same calls in the same frames, twice, give the same samples.
std::vector<float> ScriptedRun(AudioOutput output) {
    auto store = SettingsStore::InMemory();
    AudioSystem audio(*store, SoundDir(), output);
    // With a fixed seed, choices left to chance fall the same way in both runs.
    audio.Sounds().SetSeed(3);
    Render(audio, 0);  // takes the mix over from the device before anything plays
    std::vector<float> all;
    audio.Music().Play("start", 0.0f);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 0) audio.Sounds().Play("hecai", 0.25f);
        // Plays on frames 5, 25, 45, 65, 85 and 105, so effects start before, during and after the
        // change of music at frame 60.
        if (frame % 20 == 5) audio.Sounds().Play("doudou");
        if (frame == 60) audio.Music().Play("map");
        if (frame == 90) audio.Sounds().Stop("hecai");
        audio.Update(1.0f / 60.0f);
        // 735 samples go with each step of 1/60 s, which makes 44100 a second, so mixed sound and
        // updated time keep pace.
        auto block = Render(audio, 735);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

TEST(AudioSystem, SameCallsGiveTheSameMix) {
    auto first = ScriptedRun(AudioOutput::None);
    // Two silent runs would be equal too, so the mix must first be shown to hold sound.
    EXPECT_GT(test::Peak(first), 0.05f);
    EXPECT_EQ(first, ScriptedRun(AudioOutput::None));
    // With a device open the first MixForTest takes the mix over from it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EXPECT_EQ(first, ScriptedRun(AudioOutput::Device));
}

// What the game sees of its sound, frame by frame: plays that started, music and its fades.
std::vector<std::string> ObservedRun(AudioOutput output) {
    // Nothing is rendered in this run, so the comparison rests on state moved by Update alone and
    // can include an output that discards its sound.
    auto store = SettingsStore::InMemory();
    AudioSystem audio(*store, SoundDir(), output);
    audio.Sounds().SetSeed(3);
    std::vector<std::string> seen;
    audio.Music().Play("start", 0.5f);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 0) audio.Sounds().Play("hecai", 0.25f);
        if (frame % 20 == 5) audio.Sounds().Play("doudou");
        if (frame == 60) audio.Music().Play("map");
        // The switch is off for frames 70 to 79, between the doudou plays at 65 and 85, so those
        // plays are still counted in full.
        if (frame == 70) audio.Music().SetSoundOn(false);
        if (frame == 80) audio.Music().SetSoundOn(true);
        if (frame == 90) audio.Sounds().Stop("hecai");
        audio.Update(1.0f / 60.0f);
        seen.push_back(std::to_string(audio.Sounds().PlayedGroups().size()) + " " +
                       audio.Music().Current() + " " +
                       std::to_string(audio.Music().FadeLevel("start")) + " " +
                       std::to_string(audio.Music().FadeLevel("map")) + " " +
                       std::to_string(audio.Music().VoiceCount()));
    }
    // The lines per frame hold only how many plays started; the names at the end also fix which
    // groups they were and in what order.
    seen.insert(seen.end(), audio.Sounds().PlayedGroups().begin(),
                audio.Sounds().PlayedGroups().end());
    return seen;
}

TEST(AudioSystem, DiscardedOutputBehavesTheSameWithoutRenderingAClip) {
    EXPECT_EQ(ObservedRun(AudioOutput::Discard), ObservedRun(AudioOutput::None));

    auto store = SettingsStore::InMemory();
    AudioSystem rendered(*store, SoundDir(), AudioOutput::None);
    AudioSystem discarded(*store, SoundDir(), AudioOutput::Discard);
    EXPECT_EQ(discarded.Sounds().GroupNames(), rendered.Sounds().GroupNames());
    for (const std::string& name : rendered.Sounds().GroupNames()) {
        EXPECT_EQ(discarded.Sounds().ClipCount(name), rendered.Sounds().ClipCount(name)) << name;
        // A discarding system knows its groups and clip counts but holds no samples, so Clip gives
        // null here and callers must expect that.
        EXPECT_EQ(discarded.Sounds().Clip(name, 0), nullptr) << name;
    }
    EXPECT_EQ(discarded.Music().ClipNames(), rendered.Music().ClipNames());
    EXPECT_EQ(discarded.Music().Clip("start"), nullptr);
    discarded.Music().Play("start", 0.0f);
    discarded.Sounds().Play("click_btn");
    // Plays are still accepted with discarded output, but none of them takes a voice.
    EXPECT_EQ(discarded.Output().VoiceCount(), 0);
    EXPECT_EQ(test::Peak(Render(discarded, 2048)), 0.0f);
}

TEST(AudioSystem, OpensTheDummyDeviceWithoutADisplayAndShutsDown) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("DISPLAY");
    auto store = SettingsStore::InMemory();
    AudioSystem audio(*store, SoundDir());
    EXPECT_TRUE(audio.HasDevice());
    audio.Music().Play("start");
    audio.Sounds().Play("click_btn");
    audio.Update(0.1f);
    // Shutdown drops the device and all voices, yet the object stays usable: later plays, updates
    // and a second Shutdown must all be accepted.
    audio.Shutdown();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(audio.Output().VoiceCount(), 0);
    audio.Sounds().Play("click_btn");  // still answers after shutdown
    audio.Update(0.1f);
    audio.Shutdown();
}

TEST(AudioSystem, MissingDefinitionsAreLoggedAndTheSystemRunsEmpty) {
    // Cleared first, so the messages found below can only come from this construction.
    Log::Clear();
    auto store = SettingsStore::InMemory();
    AudioSystem audio(*store, "/nonexistent/sound", AudioOutput::None);
    EXPECT_TRUE(Log::Contains("/nonexistent/sound/groups.json"));
    EXPECT_TRUE(Log::Contains("/nonexistent/sound/music.json"));
    audio.Sounds().Play("click_btn");
    audio.Music().Play("start");
    audio.Update(1.0f);
    EXPECT_EQ(test::Peak(Render(audio, 2048)), 0.0f);
}

// Gives each test its own folder, named after the test, with one effect and one music loop at
// different frequencies. Tests may overwrite these files before they make an AudioSystem.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        dir = ::testing::TempDir() + "wandlight_audio_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        // The envelope has no attack, decay or release and full sustain, so the tone holds its
        // volume and should measure 0.3. Three seconds outlast the blocks rendered below.
        nlohmann::json tone = {{"wave", "sine"},
                               {"freq", test::kToneA},
                               {"duration", 3.0},
                               {"adsr", {0, 0, 1, 0}},
                               {"volume", 0.3}};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any system reads it.
        std::ofstream(dir + "/groups.json") << nlohmann::json{{"tone", tone}}.dump();
        // One beat at 60 bpm lasts one second, and the note is as long, so the loop has no gap.
        nlohmann::json loop = {{"bpm", 60},
                               {"beats", 1},
                               {"tracks",
                                {{{"wave", "sine"},
                                  {"freq", test::kToneB},
                                  {"duration", 1},
                                  {"adsr", {0, 0, 1, 0}},
                                  {"volume", 0.3}}}}};
        std::ofstream(dir + "/music.json") << nlohmann::json{{"theme", loop}}.dump();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
};

TEST_F(AudioSystemTest, SoundSwitchStopsEffectsButNotMusic) {
    AudioSystem audio(*store, dir, AudioOutput::None);
    audio.Music().Play("theme", 0.0f);
    audio.Sounds().Play("tone");
    audio.Sounds().Play("tone", 0.5f);
    // The sound switch sits on the music object but acts on the effects: it ends the playing tone
    // and drops the one waiting on its 0.5 s delay.
    audio.Music().SetSoundOn(false);
    EXPECT_EQ(audio.Sounds().PlayingCount("tone"), 0);
    EXPECT_EQ(audio.Sounds().PendingCount("tone"), 0);
    audio.Sounds().Play("tone");
    audio.Update(1.0f);
    // Only the first play is listed: the delayed one was dropped, and the one asked for while the
    // switch was off never started.
    EXPECT_EQ(audio.Sounds().PlayedGroups(), (std::vector<std::string>{"tone"}));
    auto out = Render(audio, 8192);
    EXPECT_LT(ToneAmplitude(out, test::kToneA, 4096), 0.001);
    EXPECT_NEAR(ToneAmplitude(out, test::kToneB, 4096), 0.3, 0.01);

    audio.Music().SetSoundOn(true);
    audio.Sounds().Play("tone");
    EXPECT_NEAR(ToneAmplitude(Render(audio, 8192), test::kToneA, 4096), 0.3, 0.01);
}

TEST_F(AudioSystemTest, SwitchesComeFromTheStore) {
    // Both switches are stored before the system is made, so it has to take them up by itself.
    store->SetInt("SoundOn", 0);
    store->SetInt("MusicOn", 0);
    AudioSystem audio(*store, dir, AudioOutput::None);
    audio.Music().Play("theme", 0.0f);
    audio.Sounds().Play("tone");
    audio.Update(0.1f);
    EXPECT_TRUE(audio.Sounds().PlayedGroups().empty());
    // Music that is switched off still remembers its current track, though nothing is heard.
    EXPECT_EQ(audio.Music().Current(), "theme");
    EXPECT_EQ(test::Peak(Render(audio, 4096)), 0.0f);
}

TEST_F(AudioSystemTest, BrokenRecipesAreReportedWhetherOrNotClipsAreRendered) {
    std::ofstream(dir + "/groups.json")
        << R"({"tone": {"wave": "sine", "freq": 440, "duration": 0.1}, "bad": {"wave": "hum"}})";
    for (AudioOutput output : {AudioOutput::None, AudioOutput::Discard}) {
        // Cleared on each pass, so the message from the first output cannot satisfy the check for
        // the second.
        Log::Clear();
        AudioSystem audio(*store, dir, output);
        EXPECT_TRUE(audio.Sounds().HasGroup("tone"));
        EXPECT_FALSE(audio.Sounds().HasGroup("bad"));
        EXPECT_TRUE(Log::Contains("group \"bad\" clip 0"));
    }
}

TEST_F(AudioSystemTest, UpdateAdvancesDelaysAndFades) {
    AudioSystem audio(*store, dir, AudioOutput::None);
    audio.Sounds().Play("tone", 0.25f);
    audio.Music().Play("theme", 0.5f);
    // 14 steps make about 0.233 s, just short of the 0.25 s delay; the 15th reaches it and brings
    // the 0.5 s fade halfway.
    for (int i = 0; i < 14; ++i) audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(audio.Sounds().PlayedGroups().empty());
    audio.Update(1.0f / 60.0f);
    EXPECT_EQ(audio.Sounds().PlayedGroups(), (std::vector<std::string>{"tone"}));
    EXPECT_NEAR(audio.Music().FadeLevel("theme"), 0.5f, 0.01f);
}

}  // namespace
}  // namespace stage
