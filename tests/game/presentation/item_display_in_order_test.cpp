// One picture at a time, in order.
#include "game/presentation/item_display_in_order.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

class ItemDisplayInOrderTest : public ViewTest {
protected:
    void SetUp() override {
        GameObject* parent = Box("Pictures");
        // The boxes are stored in the order they are created under the parent, so a position in
        // Alphas() is also the display's picture index.
        for (const char* n : {"P0", "P1", "P2"}) pictures.push_back(Box(n, parent));
        display.displayTranParent = parent->GetTransform();
        display.finishEvent.AddListener([this] { ++finished; });
        // The display is a plain member, not a component on an object, so the test calls Init
        // itself. The parent has to be set first, as the pictures are found through it.
        display.Init();
    }
    std::vector<float> Alphas() {
        std::vector<float> out;
        // Rounding to two decimals lets whole vectors be compared exactly. A fade that ends at
        // 0.998, for example, counts as 1.
        for (GameObject* p : pictures) out.push_back(std::round(Alpha(p) * 100) / 100);
        return out;
    }
    ItemDisplayInOrder display;
    std::vector<GameObject*> pictures;
    int finished = 0;
};

TEST_F(ItemDisplayInOrderTest, StepsThroughEachPictureThenFinishesWithAllHidden) {
    EXPECT_EQ(display.count(), 3);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 0}));
    display.Play();
    h.Seconds(0.6f);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0}));
    EXPECT_TRUE(display.ShowNext());
    h.Seconds(0.6f);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 1, 0}));
    EXPECT_TRUE(display.ShowNext());
    EXPECT_EQ(finished, 0);
    // Play showed index 0 and the two earlier calls showed 1 and 2. With nothing left, this call
    // returns false, hides the last picture and raises the finish event.
    EXPECT_FALSE(display.ShowNext());
    h.Seconds(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 0}));
}

TEST_F(ItemDisplayInOrderTest, ShowFinalJumpsToTheLastAndIndexesOutsideAreIgnored) {
    display.Play();
    display.ShowFinal();
    h.Seconds(0.6f);
    EXPECT_EQ(display.currentIndex, 2);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(finished, 0) << "no finish event";
    // With three pictures the valid indexes are 0 to 2, so these calls probe just outside both
    // ends.
    display.SetDisplay(-1, true);
    display.SetDisplay(3, true);
    display.displayAnimType = DisplayAnimType::FadeFast;
    // The fade type must be set before this call for the hide to be a fast one.
    display.SetDisplay(2, false);
    h.Seconds(0.15f);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 0})) << "fast fades take 0.1 s";
}

}  // namespace
}  // namespace wl::testing
