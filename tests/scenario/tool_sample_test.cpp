// The little helpers played by input: candies spooned from the jar until both bowls are
// full, a wand that flies in, is dragged to its cushion, does its magic and flies out, and a
// hat pulled sideways out of a scrolling shelf onto the teddy.
#include <gtest/gtest.h>

#include <string>

#include "game/interaction/drag_btn.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/item_inventory.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

TEST(ToolSampleScenario, CandiesFillTheBowlsTheWandDoesItsMagicAndAHatIsPulledOut) {
    stage::testing::Harness h;
    bool spoonCarried = false;    // the candy picture showed on the spoon
    bool wandWaited = false;      // the wand was dragged to its cushion and stood by
    bool shelfScrollOff = false;  // the shelf stopped scrolling while the hat was pulled
    int copies = 0;               // most hat copies alive at once
    std::string failure;
    bool passed = h.PlayScript("helpers", failure, [&] {
        if (GameObject* candy = h.Find("Canvas/Candy/SpoonHome/Spoon/Scoop/Candy"))
            spoonCarried |= candy->GetComponent<CanvasGroup>()->alpha > 0.9f;
        if (GameObject* wand = h.Find("Canvas/Magic/Slot/Wand"))
            wandWaited |=
                !wand->GetComponent<FollowMouse>() &&
                Vec3::Distance(h.Find("Canvas/Magic/Slot")->GetTransform()->Position(),
                               h.Find("Canvas/Magic/Cushion")->GetTransform()->Position()) < 0.05f;
        if (GameObject* shelf = h.Find("Canvas/Hats/Shelf"))
            shelfScrollOff |= !shelf->GetComponent<ScrollRect>()->vertical;
        copies = std::max(copies, int(DragBtn::Active().size()));
    });
    ASSERT_TRUE(passed) << failure;

    auto count = [&](const std::string& path) {
        return h.Find(path)->GetComponent<ItemInventory>()->itemCount;
    };
    EXPECT_EQ(count("Canvas/Candy/Jar"), 0);
    EXPECT_EQ(count("Canvas/Candy/BowlA"), 2);
    EXPECT_EQ(count("Canvas/Candy/BowlB"), 1);
    EXPECT_TRUE(spoonCarried);
    EXPECT_FLOAT_EQ(h.Find("Canvas/Candy/Jar/C0")->GetComponent<CanvasGroup>()->alpha, 0)
        << "the jar's pictures emptied";
    EXPECT_TRUE(h.Find("Canvas/Candy/Done")->GetComponent<CanvasGroup>()->alpha > 0.9f);

    EXPECT_TRUE(wandWaited);
    EXPECT_FLOAT_EQ(h.Find("Canvas/Magic")->GetComponent<CanvasGroup>()->alpha, 0)
        << "the tool's panel is gone";
    EXPECT_GT(Screen::WorldToScreenPoint(h.Find("Canvas/Magic/Slot")->GetTransform()->Position()).y,
              float(Screen::Height()))
        << "flown out";
    EXPECT_TRUE(h.Find("Canvas/Flower/Bloom")->GetComponent<CanvasGroup>()->alpha > 0.9f);

    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(DragBtn::Active().empty()) << "the copy landed and went";
    EXPECT_TRUE(shelfScrollOff);
    EXPECT_TRUE(h.Find("Canvas/Hats/Shelf")->GetComponent<ScrollRect>()->vertical)
        << "scrolling back on";
    EXPECT_TRUE(h.Find("Canvas/Hats/Teddy/Worn")->GetComponent<CanvasGroup>()->alpha > 0.9f);
}

}  // namespace
