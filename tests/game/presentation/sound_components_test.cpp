// The music button, scene music and button sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/common/pointer_relays.h"
#include "game/presentation/music_btn_script.h"
#include "game/presentation/my_button_sound.h"
#include "stage/audio/audio_module.h"
#include "stage/core/engine.h"
#include "stage/core/settings_store.h"
#include "stage/platform/paths.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Tests load buttons from JSON, click them through code and read the outcome from the music
// switches, the settings store, the button's sprite and the list of sounds played. The components
// hook up to their buttons only some time after the start, so a test has to step past that delay
// before a click counts. GoogleTest builds a new fixture for each test, and with it a new harness.
class SoundComponentsTest : public ::testing::Test {
protected:
    // The harness installs the audio module without an output device.
    AudioSystem& Audio() { return *AudioModule::Find(); }
    // Counts how often the group stands in the list of sounds played so far. The list is not
    // emptied between steps, so the numbers expected in a test are running totals.
    int Played(const std::string& group) {
        const auto& p = Audio().Sounds().PlayedGroups();
        return int(std::count(p.begin(), p.end(), group));
    }
    stage::testing::Harness h;
};

TEST_F(SoundComponentsTest, MusicButtonTogglesTheStoredMusicSwitchAndItsSprite) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "MusicBtn", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "MusicBtnScript", "btn": "Canvas/MusicBtn",
                         "openSprite": "common/music_on", "closeSprite": "common/music_off"}]}]}
    ]})"));
    auto* script = h.Find("Canvas/MusicBtn")->GetComponent<MusicBtnScript>();
    auto* button = h.Find("Canvas/MusicBtn")->GetComponent<Button>();
    auto* image = h.Find("Canvas/MusicBtn")->GetComponent<Image>();
    MusicManager& music = Audio().Music();
    ASSERT_TRUE(music.IsMusicOn());

    h.Seconds(0.3f);
    // At 0.3 s the handler is not there yet, so this click must change nothing. It makes no sound
    // either: the count below is 1 after the next click, not 2.
    button->Click();
    EXPECT_TRUE(music.IsMusicOn()) << "the click handler is added 0.5 s after start";
    h.Seconds(0.3f);
    EXPECT_EQ(image->sprite, script->openSprite);

    // Still true, as the early click did nothing; two clicks that count must lead back to it.
    const bool first = music.IsMusicOn();
    button->Click();
    h.Frames(1);
    EXPECT_FALSE(music.IsMusicOn());
    EXPECT_EQ(image->sprite, script->closeSprite);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::Current().Store().GetInt(MusicManager::kMusicOnKey, -1), 0);
    EXPECT_TRUE(music.IsSoundOn()) << "sound effects are not switched";
    EXPECT_EQ(Played("dianji"), 1);

    button->Click();
    h.Frames(1);
    EXPECT_EQ(music.IsMusicOn(), first);
    EXPECT_EQ(image->sprite, script->openSprite);
    EXPECT_EQ(Engine::Current().Store().GetInt(MusicManager::kMusicOnKey, -1), 1);
    EXPECT_EQ(Played("dianji"), 2);
}

// The sound-effects button beside it switches the effects alone, stored the same way.
TEST_F(SoundComponentsTest, SoundButtonTogglesTheStoredSoundSwitchAndLeavesTheMusic) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "SoundBtn", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "SoundFxBtnScript", "btn": "Canvas/SoundBtn",
                         "openSprite": "common/sound_on", "closeSprite": "common/sound_off"}]}]}
    ]})"));
    auto* script = h.Find("Canvas/SoundBtn")->GetComponent<SoundFxBtnScript>();
    auto* button = h.Find("Canvas/SoundBtn")->GetComponent<Button>();
    auto* image = h.Find("Canvas/SoundBtn")->GetComponent<Image>();
    MusicManager& music = Audio().Music();
    h.Seconds(0.6f);
    EXPECT_EQ(image->sprite, script->openSprite);

    // The click sound goes through the very switch this button changes, so the order matters.
    // Pressed while effects are on, it sounds and then turns them off; pressed while they are off,
    // it stays silent and turns them on. The total is therefore 1 after both clicks.
    button->Click();
    h.Frames(1);
    EXPECT_FALSE(music.IsSoundOn());
    EXPECT_TRUE(music.IsMusicOn()) << "the music plays on";
    EXPECT_EQ(image->sprite, script->closeSprite);
    EXPECT_EQ(Engine::Current().Store().GetInt(MusicManager::kSoundOnKey, -1), 0);
    EXPECT_EQ(Played("dianji"), 1) << "the click sounds before the effects go off";

    button->Click();
    h.Frames(1);
    EXPECT_TRUE(music.IsSoundOn());
    EXPECT_EQ(image->sprite, script->openSprite);
    EXPECT_EQ(Engine::Current().Store().GetInt(MusicManager::kSoundOnKey, -1), 1);
    EXPECT_EQ(Played("dianji"), 1) << "effects were off when it was pressed";
}

// These methods take the wanted state instead of flipping the current one. They are called before
// any frame has run and on an object without a button, so they can't depend on the delayed
// hook-up.
TEST_F(SoundComponentsTest, MusicButtonBindingsSetEachSwitch) {
    ASSERT_TRUE(h.LoadSceneJson(
        R"({"objects": [{"name": "Btn", "components": [{"type": "MusicBtnScript"}]}]})"));
    auto* script = h.Find("Btn")->GetComponent<MusicBtnScript>();
    script->ToggleSoundFx(false);
    script->ToggleBGMusic(false);
    EXPECT_FALSE(Audio().Music().IsSoundOn());
    EXPECT_FALSE(Audio().Music().IsMusicOn());
    // Only the music is turned back on, with both switches off, to show that neither call touches
    // the other switch.
    script->ToggleBGMusic(true);
    EXPECT_TRUE(Audio().Music().IsMusicOn());
    EXPECT_FALSE(Audio().Music().IsSoundOn());
    // The missing button is noticed at the hook-up 0.5 s after the start, so the report can't be
    // expected sooner.
    h.Seconds(0.6f);
    EXPECT_TRUE(Log::Contains("MusicBtnScript: btn is null")) << "a missing button is reported";
}

TEST(SceneMusicTest, StartsOnStartAndSetsTheAudioUpWhenTheAppHasNot) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(
        R"({"objects": [{"name": "Music", "components": [{"type": "PlayBGMusic", "BGMusic": "map"}]}]})"));
    // One frame is enough for the component to start and choose its music.
    h.Frames(1);
    // An ASSERT, because the next line goes through this pointer.
    ASSERT_NE(AudioModule::Find(), nullptr);
    EXPECT_EQ(AudioModule::Find()->Music().Current(), "map");
}

// The sound hooks up 0.1 s after the start. The first click comes after two frames and must be
// silent; those after 0.2 s must be heard. Plain names no sound and gets the default click_btn,
// while Custom is heard once for its click and once for its pointer-down, which makes two.
TEST_F(SoundComponentsTest, ButtonSoundPlaysOnClicksAndPointerDownsAfterItsDelay) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "Plain", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MyButtonSound"}]},
        {"name": "Custom", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "PointerDown"},
                        {"type": "MyButtonSound", "soundName": "hecai"}]}]}
    ]})"));
    auto* plain = h.Find("Canvas/Plain")->GetComponent<Button>();
    auto* custom = h.Find("Canvas/Custom")->GetComponent<Button>();
    auto* relay = h.Find("Canvas/Custom")->GetComponent<PointerDown>();
    h.Frames(2);
    custom->Click();
    h.Seconds(0.2f);
    EXPECT_EQ(Played("hecai"), 0) << "hooked up 0.1 s after start";
    plain->Click();
    custom->Click();
    // Fires the relay directly, standing in for a pointer press on the button.
    relay->trigger.Invoke();
    h.Frames(1);
    EXPECT_EQ(Played("click_btn"), 1);
    EXPECT_EQ(Played("hecai"), 2);
}

// A loses its sound component before the click, B in the middle of one. In both cases the sound
// must stay silent and its listener must leave the button.
TEST_F(SoundComponentsTest, AButtonSoundGoneBeforeOrDuringAClickPlaysNothing) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "A", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MyButtonSound"}]},
        {"name": "B", "rect": {"size": [120, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MyButtonSound"}]}]}
    ]})"));
    auto* a = h.Find("Canvas/A")->GetComponent<Button>();
    auto* b = h.Find("Canvas/B")->GetComponent<Button>();
    // Heard before the sound hooks up (0.1 s after start): removes it during the click.
    b->onClick.AddListener([&] { DestroyImmediate(b->GetComponent<MyButtonSound>()); });
    h.Seconds(0.2f);
    // Proves that the hook-up has happened; without it the zero below would say nothing about
    // removal.
    ASSERT_EQ(a->onClick.ListenerCount(), 1u);
    // Destroy takes effect with the next frame, hence the step before the count is read. B's
    // listener uses DestroyImmediate instead, so that its sound is gone before the same click gets
    // to it.
    Destroy(a->GetComponent<MyButtonSound>());
    h.Frames(1);
    EXPECT_EQ(a->onClick.ListenerCount(), 0u) << "its listener went with it";
    a->Click();
    b->Click();
    h.Frames(1);
    EXPECT_EQ(Played("click_btn"), 0);
    // B had two listeners, the remover and the sound. The sound's was taken out while the click
    // was still going through them.
    EXPECT_EQ(b->onClick.ListenerCount(), 1u) << "only the remover is left";
}

}  // namespace
