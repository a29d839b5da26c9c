// The colouring corner played by its input scripts: a brush paints the rainbow in while the
// progress bar follows, a sponge wipes the mud off the puppy, and the butterfly is coloured
// red, then blue over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/interaction/image_change.h"
#include "game/interaction/mul_image_change.h"
#include "game/presentation/progress_bar.h"
#include "stage/ui/image.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Each test plays one named input script in a fresh harness and checks what became of the
// pictures. The callback given to PlayScript samples the scene into locals while the script runs,
// because a showing bar, half-wiped mud or red under unfinished blue can no longer be seen at the
// end. Once the run is asserted to have passed, the remaining checks read those locals together
// with the final scene. The lookup helpers answer null or false for an object that is not found,
// which lets a callback skip a sample.
ImageChange* Picture(stage::testing::Harness& h, const std::string& path) {
    GameObject* go = h.Find(path);
    return go ? go->GetComponent<ImageChange>() : nullptr;
}

// Asks for ActiveInHierarchy, so a mark that is switched on itself but sits under an inactive
// parent counts as not shown, and so does a mark that is not found.
bool MarkShown(stage::testing::Harness& h, const std::string& station) {
    GameObject* mark = h.Find("Canvas/" + station + "/Done/Mark");
    return mark && mark->ActiveInHierarchy();
}

TEST(ColouringScenario, TheBrushPaintsTheRainbowInWhileTheProgressBarFollows) {
    stage::testing::Harness h;
    float lastFill = 0, mostFill = 0;
    bool barShown = false, fillWentDown = false, shownWhileDone = false;
    std::string failure;
    ImageChange* rainbow = nullptr;
    bool passed = h.PlayScript("colouring_paint", failure, [&] {
        rainbow = Picture(h, "Canvas/Paint/Rainbow");
        ProgressBar* bar = ProgressBar::Instance();
        GameObject* fillObject = h.Find("ProgressBarCanvas/ProgressBar/Fill");
        // The sample is dropped whole unless bar, fill and picture are all there, so lastFill is
        // compared only between real readings.
        if (!bar || !fillObject || !rainbow) return;
        const float fill = fillObject->GetComponent<Image>()->fillAmount;
        if (bar->isShowing) barShown = true;
        // The margin keeps float rounding from counting as a fall: after 0.5, a reading of 0.49995
        // passes while 0.4998 sets the flag.
        if (fill < lastFill - 1e-4f) fillWentDown = true;
        lastFill = fill;
        mostFill = std::max(mostFill, fill);
        // Picture and bar are read in the same sample, so a single sample with the picture
        // finished and the bar still up is enough to fail the test.
        if (rainbow->IsFinish() && bar->isShowing) shownWhileDone = true;
    });
    ASSERT_TRUE(passed) << failure;
    // The pointer comes from the last sample and is dereferenced below, so a null has to end the
    // test here.
    ASSERT_NE(rainbow, nullptr);
    EXPECT_TRUE(barShown) << "the bar shows while painting";
    EXPECT_FALSE(fillWentDown) << "the bar only rises";
    EXPECT_NEAR(mostFill, 1, 1e-3f);
    EXPECT_FALSE(shownWhileDone) << "the bar hides once the picture is done";
    EXPECT_FALSE(ProgressBar::Instance()->isShowing);
    EXPECT_TRUE(rainbow->IsFinish());
    EXPECT_EQ(rainbow->completion, 1);
    EXPECT_EQ(rainbow->Mask().ChangedCount(), rainbow->checkPointsCount) << "shown whole";
    EXPECT_TRUE(MarkShown(h, "Paint"));
    EXPECT_FALSE(MarkShown(h, "Wipe"));
}

TEST(ColouringScenario, TheSpongeWipesTheMudAway) {
    stage::testing::Harness h;
    float mudHalfway = -1;
    std::string failure;
    bool passed = h.PlayScript("colouring_wipe", failure, [&] {
        ImageChange* mud = Picture(h, "Canvas/Wipe/Mud");
        // Keeps the first completion strictly between 0.3 and 0.85, with -1 meaning none yet. Mud
        // that jumps from 0.2 to 0.9 between two samples leaves -1, and the check after the run
        // fails.
        if (mud && mudHalfway < 0 && mud->completion > 0.3f && mud->completion < 0.85f)
            mudHalfway = mud->completion;
    });
    ASSERT_TRUE(passed) << failure;
    ImageChange* mud = Picture(h, "Canvas/Wipe/Mud");
    ASSERT_NE(mud, nullptr);
    EXPECT_GT(mudHalfway, 0) << "the mud goes bit by bit";
    EXPECT_TRUE(mud->IsFinish());
    EXPECT_FALSE(mud->Hide2Display);
    // Probes the picture's pixels on a grid of 40, so a width of 100 is read at x = 0, 40 and 80.
    // An alpha of up to 3 still counts as wiped, and the first spot above that ends the test.
    for (int y = 0; y < mud->height; y += 40)
        for (int x = 0; x < mud->width; x += 40)
            ASSERT_LE(mud->Map()->GetPixel32(x, y).a, 3) << "mud left at " << x << ", " << y;
    EXPECT_TRUE(MarkShown(h, "Wipe"));
    EXPECT_FALSE(MarkShown(h, "Paint"));
}

TEST(ColouringScenario, TheButterflyIsColouredRedThenBlueOverIt) {
    stage::testing::Harness h;
    const std::string colours = "Canvas/Colour/Butterfly/Colours/";
    bool redChosen = false, redLayerUnderBlue = false;
    std::string failure;
    bool passed = h.PlayScript("colouring_colours", failure, [&] {
        GameObject* painterObject = h.Find("Canvas/Colour/Painter");
        if (!painterObject) return;
        auto* painter = painterObject->GetComponent<MulImageChange>();
        ImageChange* red = Picture(h, colours + "Red");
        ImageChange* blue = Picture(h, colours + "Blue");
        if (painter->Current() == red) redChosen = true;
        // All of this must hold in one sample: blue is current and unfinished, red is the only
        // layer, still active, complete and disconnected, and blue has the higher sibling index.
        // Spread over several samples, the same facts would not show that red stayed whole while
        // blue was being painted.
        if (painter->Current() == blue && !blue->IsFinish() && painter->Layers().size() == 1 &&
            painter->Layers()[0].Get() == red && red->GetGameObject()->ActiveSelf() &&
            red->completion == 1 && !red->IsConnected() &&
            blue->GetTransform()->SiblingIndex() > red->GetTransform()->SiblingIndex())
            redLayerUnderBlue = true;
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_TRUE(redChosen);
    EXPECT_TRUE(redLayerUnderBlue) << "red stays whole under blue while blue is painted";
    auto* painter = h.Find("Canvas/Colour/Painter")->GetComponent<MulImageChange>();
    ImageChange* blue = Picture(h, colours + "Blue");
    EXPECT_EQ(painter->Current(), blue);
    EXPECT_TRUE(blue->IsFinish());
    EXPECT_TRUE(painter->Layers().empty());
    EXPECT_FALSE(h.Find(colours + "Red")->ActiveSelf()) << "the layer goes once blue is done";
    for (const char* unused : {"Orange", "Yellow", "Green", "Purple"})
        EXPECT_FALSE(h.Find(colours + unused)->ActiveSelf()) << unused;
    EXPECT_TRUE(MarkShown(h, "Colour"));
}

}  // namespace
