// Plays the game's first path through real scenes, driven only by input and time.
#include <gtest/gtest.h>

#include <functional>

#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/input/event_system.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_script.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

TEST(SpineScenario, StartToMapToChapterThreeAndBackByTheBackKey) {
    stage::testing::Harness h;
    std::vector<std::string> scenes;
    std::string failure;
    bool passed = h.PlayScript("spine", failure, [&] {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        // A name is added only when it differs from the last one, so many frames in one scene give
        // one entry, while a return to Loading or Map gives a new one.
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Loading", "Map", "Loading", "Level3",
                                                "Loading", "Map", "Loading", "Start"}));
    // The stored level counts from zero: Level3 leaves 2.
    EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel"), 2);
}

// The same seed and the same input give the same run, frame for frame.
TEST(SpineScenario, HeadlessRunsRepeatExactly) {
    auto run = [] {
        stage::testing::Harness h;
        std::string failure;
        std::vector<uint32_t> pixels;
        h.PlayScript("spine", failure, [&] {
            // One pixel is sampled every 30 frames and packed with red in the top byte, so (1, 2,
            // 3, 4) becomes 0x01020304.
            if (Time::FrameCount() % 30 == 0) {
                Color32 c = Renderer::Get()->ReadPixel(320, 180);
                pixels.push_back(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 |
                                 c.a);
            }
        });
        std::vector<std::string> lines;
        // The texts are copied out because the harness ends with this lambda and the next run
        // starts another.
        for (const auto& l : Log::Lines()) lines.push_back(l.text);
        return std::make_pair(lines, pixels);
    };
    auto first = run();
    auto second = run();
    // Two runs that stopped at once would also be equal, so a minimum number of samples is
    // required first.
    EXPECT_GT(first.second.size(), 20u);
    EXPECT_EQ(first.second, second.second);
    EXPECT_EQ(first.first, second.first);
}

}  // namespace
