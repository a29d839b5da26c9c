// Two engines made one after the other in one process start from the same state, however
// the first one was played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/keep_across_scenes.h"
#include "game/shell/back_btn_action.h"
#include "game/shell/my_scene_loader.h"
#include "stage/physics2d/layer_mask.h"
#include "stage/platform/application.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// What a fresh engine shows of the run state kept in statics.
std::vector<std::string> Fingerprint() {
    return {
        "first object id " + std::to_string(GameObject::Create("Probe")->InstanceId()),
        "log lines " + std::to_string(Log::Lines().size()),
        "screen " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()),
        "layer 1 '" + Physics2D::LayerToName(1) + "'",
        "kept keys " + std::to_string(wl::DontDestoryGO::keyNameList.size()),
        std::string("first exit click ") +
            (wl::GameSceneRunManager::IsFirstClickExitBtn ? "yes" : "no"),
        std::string("loader ") + (wl::MySceneLoader::SceneLoaderInstance ? "yes" : "no"),
        "opened " + std::to_string(Application::OpenedURLs().size()),
    };
}

TEST(RunState, TwoEnginesOneAfterTheOtherStartFromTheSameState) {
    std::vector<std::string> fresh, played, second;
    {
        stage::testing::Harness h;
        fresh = Fingerprint();
        // Play: the back key asks for the exit page once, the start button brings the kept
        // loader, layers get names, a renderer sets the screen size.
        h.AddOffscreenRenderer(640, 360);
        ASSERT_TRUE(h.LoadScene("Start"));
        h.Seconds(1.5f);
        h.Back();
        h.Seconds(0.5f);
        h.Back();  // closes the rating prompt the first press opened
        h.Seconds(0.5f);
        ASSERT_TRUE(h.Tap("Canvas/Panel/group_button_move/StartButton"));
        h.Seconds(2);
        Physics2D::NameToLayer("PlayedLayer");
        Application::OpenURL("https://example.com/privacy");
        played = Fingerprint();
    }
    {
        stage::testing::Harness h;
        second = Fingerprint();
    }
    ASSERT_EQ(played.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_NE(played[i], fresh[i]) << "playing changes each part, so each check can fail";
    EXPECT_EQ(second, fresh);
}

}  // namespace
