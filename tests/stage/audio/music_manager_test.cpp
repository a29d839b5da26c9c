/*
 * Plays two looping tones through a MusicManager and a real Mixer, then checks both the manager's
 * reported state and what is actually heard. The loops sound at 441 Hz and 882 Hz, so the
 * amplitude at one frequency tells how loud one piece is inside a mix. Time runs on two separate
 * paths: Frames moves fades on through Update, while Listen pulls samples from the mixer. A test
 * therefore steps the frames first and listens afterwards, with the fade standing still while it
 * measures.
 */
#include "stage/audio/music_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "tests/stage/audio/signal.h"

namespace stage {
namespace {

using test::kWindow;
using test::ToneAmplitude;

// A one-beat loop of a steady tone at amplitude 0.5.
nlohmann::json ToneLoop(double hz) {
    // One beat at 60 bpm is 1 s, or 44100 samples, which holds a whole number of periods of both
    // tones, so the loop has no jump where it repeats. The envelope has no attack or release, so
    // the level stays flat.
    return {{"bpm", 60},
            {"beats", 1},
            {"tracks",
             {{{"wave", "sine"},
               {"freq", hz},
               {"duration", 1},
               {"adsr", {0, 0, 1, 0}},
               {"volume", 0.5}}}}};
}

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, and exact counts such as the one for "nocturne" need it
        // empty at the start.
        Log::Clear();
        music = std::make_unique<MusicManager>(*store, mixer);
        ASSERT_EQ(music->LoadJson({{"a", ToneLoop(test::kToneA)}, {"b", ToneLoop(test::kToneB)}},
                                  "test music"),
                  2);
    }

    // Lets the mixer's gain glide settle, then measures a window.
    std::vector<float> Listen() {
        // The first two glide lengths are mixed and thrown away. The last 4400 samples hold 44
        // periods of 441 Hz and 88 of 882 Hz, so neither tone leaks into the other's reading.
        std::vector<float> out(2 * Mixer::kGainGlideFrames + kWindow);
        mixer.Mix(out.data(), int(out.size()));
        return {out.end() - kWindow, out.end()};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) music->Update(1.0f / 60.0f);
    }

    // The manager is built on the store and the mixer, so it is declared last and destroyed first.
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
    Mixer mixer{test::kRate};
    std::unique_ptr<MusicManager> music;
};

TEST_F(MusicManagerTest, CrossfadeHalfwayPlaysBothPiecesAtHalfGain) {
    music->Play("a", 0.0f);
    EXPECT_EQ(music->Current(), "a");
    EXPECT_NEAR(ToneAmplitude(Listen(), test::kToneA), 0.5, 0.01);

    music->Play("b");  // the default transition: 1 s
    EXPECT_EQ(music->Current(), "b");
    Frames(30);
    // 30 frames are 0.5 s of the 1 s transition. Each tone of 0.5 is then heard at 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(music->FadeLevel("a"), 0.5f, 0.01f);
    EXPECT_NEAR(music->FadeLevel("b"), 0.5f, 0.01f);
    auto half = Listen();
    EXPECT_NEAR(ToneAmplitude(half, test::kToneA), 0.25, 0.02);
    EXPECT_NEAR(ToneAmplitude(half, test::kToneB), 0.25, 0.02);

    // 61 frames in all are 1.017 s. The extra frame keeps rounding from leaving the fade just
    // short of its end.
    Frames(31);
    EXPECT_EQ(music->VoiceCount(), 1);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    auto after = Listen();
    EXPECT_LT(ToneAmplitude(after, test::kToneA), 0.001);
    EXPECT_NEAR(ToneAmplitude(after, test::kToneB), 0.5, 0.01);
}

TEST_F(MusicManagerTest, ChangingAgainMidwayFadesBothOldPiecesOut) {
    music->Play("a", 0.0f);
    music->Play("b", 1.0f);
    Frames(30);
    music->Play("a", 0.5f);  // "a" again, from the start, while the first "a" still fades
    // Two fading voices, the first "a" and "b", plus the new "a".
    EXPECT_EQ(music->VoiceCount(), 3);
    Frames(31);
    EXPECT_EQ(music->VoiceCount(), 1);
    EXPECT_FLOAT_EQ(music->FadeLevel("a"), 1.0f);
    auto out = Listen();
    EXPECT_NEAR(ToneAmplitude(out, test::kToneA), 0.5, 0.01);
    EXPECT_LT(ToneAmplitude(out, test::kToneB), 0.001);
}

TEST_F(MusicManagerTest, AskingForThePiecePlayingKeepsIt) {
    music->Play("a");
    Frames(30);
    music->Play("a");
    EXPECT_EQ(music->VoiceCount(), 1);
    // A restarted piece would be back near 0 here.
    EXPECT_NEAR(music->FadeLevel("a"), 0.5f, 0.01f);
}

TEST_F(MusicManagerTest, UnknownPieceIsLoggedOnceAndChangesNothing) {
    music->Play("a", 0.0f);
    music->Play("nocturne");
    music->Play("nocturne");
    EXPECT_EQ(music->Current(), "a");
    EXPECT_EQ(Log::Count("\"nocturne\""), 1);
    EXPECT_NEAR(ToneAmplitude(Listen(), test::kToneA), 0.5, 0.01);
}

TEST_F(MusicManagerTest, StopFadesOutAndClearsCurrent) {
    music->Play("a", 0.0f);
    music->Stop(1.0f);
    // The name clears at once, although the voice is still fading.
    EXPECT_EQ(music->Current(), "");
    Frames(30);
    EXPECT_NEAR(ToneAmplitude(Listen(), test::kToneA), 0.25, 0.02);
    Frames(31);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    music->Play("b", 0.0f);
    music->Stop(0.0f);
    // A zero-length stop removes the voice without waiting for an Update.
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(MusicManagerTest, MusicSwitchMutesWithoutLosingThePiece) {
    music->Play("a", 0.0f);
    music->SetMusicOn(false);
    EXPECT_LT(test::Peak(Listen()), 0.001f);
    music->Play("b", 0.0f);  // changes still happen while muted
    EXPECT_EQ(music->Current(), "b");
    EXPECT_LT(test::Peak(Listen()), 0.001f);
    music->SetMusicOn(true);
    auto out = Listen();
    EXPECT_NEAR(ToneAmplitude(out, test::kToneB), 0.5, 0.01);
    EXPECT_LT(ToneAmplitude(out, test::kToneA), 0.001);
}

TEST_F(MusicManagerTest, VolumeScalesTheMusic) {
    music->Play("a", 0.0f);
    music->SetVolume(0.5f);
    EXPECT_NEAR(ToneAmplitude(Listen(), test::kToneA), 0.25, 0.01);
    music->SetVolume(0.0f);
    EXPECT_LT(test::Peak(Listen()), 0.001f);
}

TEST_F(MusicManagerTest, SwitchesPersistAcrossManagersOnTheSameStore) {
    EXPECT_TRUE(music->IsMusicOn());  // missing keys mean on
    EXPECT_TRUE(music->IsSoundOn());
    // Reading a default must not write it to the store.
    EXPECT_FALSE(store->HasKey(MusicManager::kMusicOnKey));

    struct Case {
        bool musicOn;
        bool soundOn;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        music->SetMusicOn(c.musicOn);
        music->SetSoundOn(c.soundOn);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store->GetInt("MusicOn", -1), c.musicOn ? 1 : 0);
        EXPECT_EQ(store->GetInt("SoundOn", -1), c.soundOn ? 1 : 0);
        MusicManager next(*store, mixer);
        EXPECT_EQ(next.IsMusicOn(), c.musicOn);
        EXPECT_EQ(next.IsSoundOn(), c.soundOn);
    }
    store->SetInt("MusicOn", 0);
    store->SetInt("SoundOn", 7);  // anything but 0 is on
    MusicManager fromStore(*store, mixer);
    EXPECT_FALSE(fromStore.IsMusicOn());
    EXPECT_TRUE(fromStore.IsSoundOn());
}

TEST_F(MusicManagerTest, SoundSwitchListenerHearsChangesOnly) {
    std::vector<bool> heard;
    music->SetSoundSwitchListener([&](bool on) { heard.push_back(on); });
    // The switch starts on, so this changes nothing and is not reported.
    music->SetSoundOn(true);
    music->SetSoundOn(false);
    music->SetSoundOn(false);
    music->SetSoundOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(MusicManagerTest, BrokenPiecesAreLoggedAndSkipped) {
    // "d" has a tempo but no tracks, so it is refused without costing "c" its place.
    int added = music->LoadJson({{"c", ToneLoop(test::kToneC)}, {"d", {{"bpm", 120}}}}, "m.json");
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(music->HasClip("c"));
    EXPECT_FALSE(music->HasClip("d"));
    EXPECT_TRUE(Log::Contains("m.json: piece \"d\""));
    EXPECT_EQ(music->Load("/nonexistent/music.json"), 0);
    EXPECT_TRUE(Log::Contains("/nonexistent/music.json"));
}

}  // namespace
}  // namespace stage
