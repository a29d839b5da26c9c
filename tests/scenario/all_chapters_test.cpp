// The whole game in one run by input only: from the start screen every chapter in map order
// to its victory panel and back to the map, each chapter once, each victory once, and the
// map remembering every chapter played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace {

TEST(AllChaptersScenario, EveryChapterInMapOrderToItsVictoryAndBackToTheMap) {
    stage::testing::Harness h;
    std::vector<std::string> scenes;
    std::string failure;
    bool passed = h.PlayScript("all-chapters", failure, [&] {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (name != "Loading" && (scenes.empty() || scenes.back() != name)) scenes.push_back(name);
    }, 900);
    ASSERT_TRUE(passed) << failure;

    std::vector<std::string> expected = {"Start", "Map"};
    for (int i = 1; i <= 7; ++i) {
        expected.push_back("Level" + std::to_string(i));
        expected.push_back("Map");
    }
    EXPECT_EQ(scenes, expected);
    EXPECT_EQ(stage::testing::PlayedCount("成功通关"), 7) << "one victory a chapter";
    EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel"), 6);
}

}  // namespace
