// The start scene plays its title on start.
#include <gtest/gtest.h>

#include "stage/ui/image.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace {

// Loads the Start scene and samples the title image's fill at three moments: almost empty after
// two frames, partly filled 1.2 s later, and exactly full after another 1.5 s, with its sound
// counted once by the second frame.
TEST(StartTitle, FillsInFromNothingOnStart) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Start"));
    auto* title = h.Find("Canvas/Panel/group_title_scale/TitlePlate/Title")->GetComponent<Image>();
    ASSERT_NE(title, nullptr);
    h.Frames(2);
    EXPECT_LT(title->FillAmount(), 0.01f);
    EXPECT_EQ(stage::testing::PlayedCount("开屏按钮"), 1);
    h.Seconds(1.2f);
    EXPECT_GT(title->FillAmount(), 0.2f);
    EXPECT_LT(title->FillAmount(), 0.95f);
    h.Seconds(1.5f);
    EXPECT_FLOAT_EQ(title->FillAmount(), 1);
}

}  // namespace
