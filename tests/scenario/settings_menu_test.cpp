// The start screen's settings menu, by taps: the cog fans out the music, sound and language
// buttons and folds them away again; folded, they neither show nor take a tap.
#include <gtest/gtest.h>

#include "stage/audio/music_manager.h"
#include "stage/core/engine.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

const std::string kMenu = "Canvas/Panel/group_music_fade/Settings/";

TEST(SettingsMenuScenario, TheCogFansOutTheButtonsAndFoldsThemAway) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(3);
    auto shown = [&](const char* name) {
        GameObject* o = h.Find(kMenu + name);
        auto* g = o->GetComponent<CanvasGroup>();
        return CanvasGroup::EffectiveAlpha(o) > 0.9f && (!g || g->blocksRaycasts);
    };
    for (const char* b : {"MusicButton", "SoundButton", "LanguageButton"}) EXPECT_FALSE(shown(b)) << b;
    ASSERT_TRUE(shown("Cog"));

    // Folded, a tap where the music button sleeps reaches the cog, not the music switch.
    const bool musicBefore = h.GetEngine().Store().GetInt(MusicManager::kMusicOnKey) != 0 ||
                             !h.GetEngine().Store().HasKey(MusicManager::kMusicOnKey);
    ASSERT_TRUE(h.Tap(kMenu + "Cog"));
    h.Seconds(1);
    for (const char* b : {"MusicButton", "SoundButton", "LanguageButton"}) EXPECT_TRUE(shown(b)) << b;
    Vec2 cog, music, language;
    ASSERT_TRUE(h.ScreenPointOf(kMenu + "Cog", cog));
    ASSERT_TRUE(h.ScreenPointOf(kMenu + "MusicButton", music));
    ASSERT_TRUE(h.ScreenPointOf(kMenu + "LanguageButton", language));
    EXPECT_LT(music.y, cog.y - 50) << "below the cog";
    EXPECT_LT(language.y, music.y - 100);

    ASSERT_TRUE(h.Tap(kMenu + "MusicButton"));
    h.Seconds(0.3f);
    EXPECT_EQ(h.GetEngine().Store().GetInt(MusicManager::kMusicOnKey) != 0, !musicBefore)
        << "the music switch flipped";

    ASSERT_TRUE(h.Tap(kMenu + "Cog"));
    h.Seconds(1);
    for (const char* b : {"MusicButton", "SoundButton", "LanguageButton"}) EXPECT_FALSE(shown(b)) << b;
    // A tap where the language button was opens nothing.
    h.PointerDown(language);
    h.Frames(1);
    h.PointerUp(language);
    h.Seconds(0.5f);
    EXPECT_FALSE(h.Find("Canvas/LanguagePanel")->ActiveSelf());
}

}  // namespace
