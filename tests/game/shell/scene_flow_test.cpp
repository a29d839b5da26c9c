/*
 * Drives real scenes through the test harness, frame by frame, and checks how the loader, the
 * start and map screens, saved progress and the back key move the game from scene to scene. A test
 * loads a scene, triggers a click, key or load, then steps until the expected scene name is
 * active. The loader goes from the old scene through "Loading" to the target, fading between them,
 * so many checks depend on the moment at which they are made. Saved values go through the engine's
 * settings store, which tests also write directly to set up states the setters would refuse.
 */
#include <gtest/gtest.h>

#include "game/common/my_delay_invoke.h"
#include "game/shell/back_btn_action.h"
#include "game/shell/map_scene_template.h"
#include "game/shell/my_scene_loader.h"
#include "game/shell/player_save_data.h"
#include "game/shell/start_scene_template.h"
#include "stage/core/dispatch.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/input/input.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    // Needs an active scene, so a test loads one before calling this or RunUntilScene.
    std::string Active() { return h.GetEngine().Scenes().ActiveScene()->Name(); }
    // Steps until the active scene is `name` (false after `seconds`).
    bool RunUntilScene(const std::string& name, float seconds = 10) {
        // Counts 60 frames to a second, so the default of 10 allows 600 steps. The name is tested
        // before stepping: a scene that is already active costs no frame.
        for (int i = 0; i < int(seconds * 60) && Active() != name; ++i) h.Frames(1);
        return Active() == name;
    }
    stage::testing::Harness h;
};

TEST_F(SceneFlowTest, PassedLevelOnlyRisesAndNegativeReadsZero) {
    PlayerSaveData::SetPassedLevel(5);
    PlayerSaveData::SetPassedLevel(3);
    EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 5);
    // Written straight to the store, because SetPassedLevel would not lower 5 to -2.
    h.GetEngine().Store().SetInt("PassedLevel", -2);
    EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 0);
    // The comparison uses the value as read, 0, and not the raw -2. Against the raw value 0 would
    // count as a rise and be stored.
    PlayerSaveData::SetPassedLevel(0);
    EXPECT_EQ(h.GetEngine().Store().GetInt("PassedLevel"), -2)
        << "0 is not above 0: nothing written";
    EXPECT_EQ(PlayerSaveData::GetLastLevel(), 0);
}

TEST_F(SceneFlowTest, RepeatedStartClicksLoadTheMapOnce) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(2);
    auto* start = FindObjectOfType<StartSceneTemplate>();
    ASSERT_NE(start, nullptr);
    start->StartBtnClick();
    // Puts the second click after the first has had time to take effect; the third follows with no
    // frame between, so both spacings are covered.
    h.Seconds(0.3f);
    start->StartBtnClick();
    start->StartBtnClick();
    ASSERT_TRUE(RunUntilScene("Loading"));
    // Has to be checked before the map runs, because opening the map sets ShowOpening back to 0.
    EXPECT_EQ(h.GetEngine().Store().GetInt("ShowOpening"), 1);
    ASSERT_TRUE(RunUntilScene("Map"));
    // Leaves time for a load queued by the extra clicks. Map loading over Map would not change the
    // active name, so the log count is what exposes it.
    h.Seconds(3);
    EXPECT_EQ(Active(), "Map");
    EXPECT_EQ(Log::Count("Scene loaded: Map"), 1);
    EXPECT_FALSE(MySceneLoader::Instance()->Loading);
}

TEST_F(SceneFlowTest, LoadingSceneStaysTheMinimumTimeAfterTheLoadStarts) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    MySceneLoader* loader = MySceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    loader->MinimumLoadingScreenSeconds = 1;
    MySceneLoader::LoadScene("Level1");
    ASSERT_TRUE(RunUntilScene("Loading"));
    // The load starts once the loading screen is revealed.
    while (!loader->SceneLoadingOperation) h.Frames(1);
    // Timing starts here and not at LoadScene, since the first cover fade and the switch to
    // "Loading" are not part of the minimum.
    float started = Time::UnscaledNow();
    ASSERT_TRUE(RunUntilScene("Level1"));
    float shown = Time::UnscaledNow() - started;
    // At least the minimum, plus the cover fade (FadeSeconds) before activation.
    EXPECT_GE(shown, 1.0f);
    // The 0.2 s is slack for whole frames and the scene switch; a larger overrun means the screen
    // is held too long.
    EXPECT_LE(shown, 1.0f + loader->FadeSeconds + 0.2f);
    // Activation is not the end of the load: the new scene still has to be revealed, so Loading is
    // checked one fade later.
    h.Seconds(loader->FadeSeconds + 0.2f);
    EXPECT_FALSE(loader->Loading);
    EXPECT_FLOAT_EQ(loader->Progress, 1.0f);
}

TEST_F(SceneFlowTest, AFadeInterruptedByTheOppositeFadeEndsOnItsNextFrame) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    MySceneLoader* loader = MySceneLoader::Instance();
    h.Seconds(1);  // the loader opens with a reveal of its own
    loader->BeginFadeOut();
    h.Frames(5);
    ASSERT_TRUE(loader->FadingOut);
    float partway = loader->FadeTime;
    // Also protects the division by partway below.
    ASSERT_GT(partway, 0.0f);
    loader->BeginFadeIn();
    // The opposite fade starts from the reciprocal: a partway of 0.25 gives 4, already beyond a
    // full fade of 1, so a single frame finishes it.
    EXPECT_FLOAT_EQ(loader->FadeTime, 1.0f / partway);
    h.Frames(1);
    EXPECT_FALSE(loader->FadingIn);
    EXPECT_FALSE(loader->FadeImage->GetGameObject()->ActiveSelf()) << "faders off after the reveal";

    // The same in the other direction: a reveal cut short by a cover, which must leave the image
    // up in its full colour.
    loader->BeginFadeIn();
    h.Frames(3);
    loader->BeginFadeOut();
    h.Frames(1);
    EXPECT_FALSE(loader->FadingOut);
    EXPECT_EQ(loader->FadeImage->color, loader->FadeColor) << "covered";
}

TEST_F(SceneFlowTest, SceneChangeCancelsPendingDelayedCalls) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    int fired = 0;
    MyDelayInvoke::Run(1.0f, [&] { ++fired; });
    MySceneLoader::LoadScene("Level2");
    ASSERT_TRUE(RunUntilScene("Level2"));
    // Longer than the 1 s delay, so a call that outlived the scene change would have fired by now.
    h.Seconds(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(SceneFlowTest, CallsScheduledDuringTheCoverFadeDieWithTheirSceneAndKeptOnesGoOn) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(2);
    auto* start = FindObjectOfType<StartSceneTemplate>();
    ASSERT_NE(start, nullptr);
    MySceneLoader::LoadScene("Level2");
    // Far enough for the cover fade to run while Start is still active, so the calls below are
    // made after the load was requested but before the scene goes.
    h.Frames(3);
    MySceneLoader* loader = MySceneLoader::Instance();
    ASSERT_TRUE(loader->FadingOut) << "the screen is being covered";
    ASSERT_EQ(Active(), "Start");
    // The start scene's template and the kept loader each leave calls that are due once the
    // next scene runs; the template's would send the game to the map.
    int sceneCalls = 0, keptCalls = 0;
    // Dispatch makes start the owner of what is scheduled inside. The same MyDelayInvoke call is
    // made for the loader below, so the owner alone decides which one survives.
    Dispatch("test", start, [&] {
        MyDelayInvoke::Run(1.0f, [&] { ++sceneCalls; });
        Tweens::DelayedCall(1.0f, [&] { ++sceneCalls; });
        // Has no counter; if it survived, the active scene at the end would be the map instead of
        // Level2.
        start->Invoke("ToMap", 1.0f);
    });
    Dispatch("test", loader, [&] { MyDelayInvoke::Run(1.0f, [&] { ++keptCalls; }); });
    EXPECT_EQ(sceneCalls, 0);
    ASSERT_TRUE(RunUntilScene("Loading"));
    ASSERT_TRUE(RunUntilScene("Level2"));
    h.Seconds(2);
    EXPECT_EQ(Active(), "Level2");
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}

TEST_F(SceneFlowTest, MapIgnoresASecondChapterClickAndParksTheMarkOnTheLastMark) {
    h.GetEngine().Store().SetInt("LastLevel", 42);
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Frames(2);
    auto* map = FindObjectOfType<MapSceneTemplate>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->marks.size(), 7u);
    EXPECT_EQ(map->playerMark->Parent(), map->marks.back().Get()) << "LastLevel beyond the marks";
    // Indices count from 0, so 2 leads to "Level3". The first click wins: neither the direct call
    // for 4 nor the button of mark 5 may change the stored level or the name.
    map->LevelBtnClick(2);
    map->LevelBtnClick(4);
    map->marks[5]->GetGameObject()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(PlayerSaveData::GetLastLevel(), 2);
    EXPECT_EQ(map->levelName, "Level3");
    EXPECT_FALSE(map->scrollRect->vertical);
    // Just short of the 2 s delay, to catch a chapter that loads early.
    h.Seconds(1.9f);
    EXPECT_EQ(Active(), "Map") << "the chapter loads after 2 s";
    ASSERT_TRUE(RunUntilScene("Level3"));
}

TEST_F(SceneFlowTest, BackKeyOnAnExitScreenShowsTheCommonPageThenTheExitDialog) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(2);
    auto* sim = PluginChannel::Get().BackendAs<PluginSimulator>();
    ASSERT_NE(sim, nullptr);
    // No pages: they would take the back key themselves.
    sim->SetAnswers("ShowCommon", {});
    sim->SetAnswers("ShowExit", {});
    // Down and up get a frame apiece, so three separate presses are seen. The first asks for the
    // common page, the later ones for the exit dialog.
    for (int press = 0; press < 3; ++press) {
        Input::Get().KeyDown(Key::Back);
        h.Frames(1);
        Input::Get().KeyUp(Key::Back);
        h.Frames(1);
    }
    std::vector<std::string> methods;
    for (const auto& c : sim->Calls()) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"ShowCommon", "ShowExit", "ShowExit"}));
}

TEST_F(SceneFlowTest, BackKeyLeadsFromAChapterToTheMapAndFromTheMapToStart) {
    ASSERT_TRUE(h.LoadScene("Level6"));
    h.Frames(2);
    // Down and up arrive before the same frame; so short a press must still count.
    Input::Get().KeyDown(Key::Back);
    Input::Get().KeyUp(Key::Back);
    ASSERT_TRUE(RunUntilScene("Map"));
    h.Seconds(1.5f);
    Input::Get().KeyDown(Key::Back);
    Input::Get().KeyUp(Key::Back);
    ASSERT_TRUE(RunUntilScene("Start"));
}

}  // namespace
