/*
 * Checks a grid that creates cells just for the rows or columns near the view and moves them to
 * new items as the content scrolls. The fixture builds the scroll view, template and adapter, and
 * each test then sets an item count, which lays out the content and fills cells through the
 * adapter. The adapter records the latest index given to each cell, so a test can tell whether a
 * recycled cell was filled again for its new item. Expected positions and sizes are worked out
 * from the cell size, spacing and padding.
 */
#include "stage/ui/grid_view.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "stage/ui/scroll_rect.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

// A 600 x 400 scroll view; cells 180 x 90 with 10 of spacing and padding, three to a row,
// so rows are 100 apart and four of them fill the view.
class GridViewTest : public UiTest {
protected:
    GridViewTest() {
        scroll = VerticalScrollView(0, false);
        content = scroll->content.Get();
        GameObject* o = scroll->GetGameObject();
        GameObject* c = content->GetGameObject();
        // Without inertia a drag moves the content by exactly its own length, which the scrolled
        // distances below rely on.
        scroll->inertia = false;
        cellTemplate = Box("Cell", c, {0, 0}, {180, 90});
        grid = o->AddComponent<GridView>();
        grid->cellTemplate = cellTemplate;
        grid->spacing = {10, 10};
        grid->padding = {10, 10};
        grid->constraintCount = 3;
        // A recycled cell overwrites its earlier entry in filled, while fills counts each call,
        // repeats included.
        grid->SetAdapter([this](GameObject* cell, int index) {
            filled[cell] = index;
            ++fills;
        });
    }
    // Both ends are included: Range(0, 3) gives 0, 1, 2, 3.
    std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    // Grows from 0 as the content moves up to show later rows.
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* cellTemplate = nullptr;
    GridView* grid = nullptr;
    std::map<GameObject*, int> filled;
    int fills = 0;
};

TEST_F(GridViewTest, OnlyTheVisibleRowsAndOneMoreGetCells) {
    grid->SetItemCount(100);
    EXPECT_FALSE(cellTemplate->ActiveSelf()) << "the template itself is hidden";
    // 100 items at three to a row need 34 rows, the last holding one item: 20 + 3060 + 330 = 3410.
    EXPECT_NEAR(content->Size().y, 20 + 34 * 90 + 33 * 10, 1e-3) << "34 rows";
    // Row 3 spans 310 to 400 and ends with the view, so rows 0 to 3 show and row 4 is spare: five
    // rows of three.
    EXPECT_EQ(grid->VisibleIndices(), Range(0, 14));
    EXPECT_EQ(grid->CreatedCellCount(), 15);
    GameObject* cell = grid->GetCellAt(4);  // row 1, column 1
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(filled[cell], 4);
    EXPECT_TRUE(cell->ActiveInHierarchy());
    // Positions are cell centres measured from the content's top left corner with y pointing up,
    // which gives (290, -155).
    EXPECT_EQ(cell->GetRectTransform()->AnchoredPosition(), Vec2(10 + 190 + 90, -(10 + 100 + 45)));
    EXPECT_EQ(grid->GetCellAt(15), nullptr);
}

TEST_F(GridViewTest, ScrollingRecyclesTheSameCells) {
    grid->SetItemCount(100);
    std::set<GameObject*> original;
    for (int i : grid->VisibleIndices()) original.insert(grid->GetCellAt(i));
    Vec2 c = ScreenOf(scroll->GetGameObject());
    // Six drags of 300 make 1800, and each stays inside the 400 tall view.
    for (int k = 0; k < 6; ++k) Drag(c - Vec2{0, 150}, c + Vec2{0, 150});
    h.Frames(1);
    // 1800 scrolled: rows 18..21 are in view, 22 is the spare one.
    EXPECT_NEAR(Y(), 1800, 1e-3);
    // Row 17 spans 1710 to 1800, so it still touches the top edge and keeps its cells. Rows 17 to
    // 22 hold items 51 to 68.
    EXPECT_EQ(grid->VisibleIndices(), Range(51, 68));
    EXPECT_LE(grid->CreatedCellCount(), 18);
    for (int i : grid->VisibleIndices()) {
        GameObject* cell = grid->GetCellAt(i);
        EXPECT_EQ(filled[cell], i) << "refilled for its new index";
        EXPECT_EQ(cell->GetRectTransform()->AnchoredPosition().y, -(10 + (i / 3) * 100 + 45));
    }
    int reused = 0;
    // Adds 1 for each current cell that was among the first 15; the other three of the 18 are new.
    for (int i : grid->VisibleIndices()) reused += int(original.count(grid->GetCellAt(i)));
    EXPECT_EQ(reused, 15) << "every first cell was reused";
}

TEST_F(GridViewTest, ScrollToBringsAnItemToTheTopImmediatelyOrSmoothly) {
    grid->SetItemCount(100);
    grid->ScrollTo(50);
    // Row 16 starts at 1610, so stopping at 1600 leaves the padding of 10 above it.
    EXPECT_NEAR(Y(), 16 * 100, 1e-2) << "row 16 at the top, below the padding";
    EXPECT_NE(grid->GetCellAt(50), nullptr);
    // Row 33 would need 3300, but content of 3410 in a view of 400 can move no further than 3010.
    grid->ScrollTo(99);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4) << "as far as the content goes";
    EXPECT_NE(grid->GetCellAt(99), nullptr);

    grid->ScrollTo(0, true, 0.5f);
    h.Seconds(0.25f);
    EXPECT_TRUE(grid->IsScrolling());
    EXPECT_GT(Y(), 1);
    EXPECT_LT(Y(), 3010 - 400);
    // Together with the first wait this makes 0.55 seconds, just past the 0.5 second scroll.
    h.Seconds(0.3f);
    EXPECT_FALSE(grid->IsScrolling());
    EXPECT_NEAR(Y(), 0, 1e-2);
    EXPECT_EQ(grid->VisibleIndices(), Range(0, 14));
}

TEST_F(GridViewTest, ItemCountChangesAndRefreshFillAgain) {
    grid->SetItemCount(100);
    grid->SetItemCount(4);
    EXPECT_EQ(grid->VisibleIndices(), Range(0, 3));
    EXPECT_NEAR(content->Size().y, 20 + 2 * 90 + 10, 1e-3);
    int hidden = 0;
    for (GameObject* child : content->GetGameObject()->Children()) hidden += !child->ActiveSelf();
    // The first count made 15 cells; four stay in use and 11 are kept inactive under the content,
    // next to the template.
    EXPECT_EQ(hidden, 1 + 11) << "the template and the cells not needed";
    fills = 0;
    grid->Refresh();
    EXPECT_EQ(fills, 4);
    grid->SetItemCount(0);
    EXPECT_TRUE(grid->VisibleIndices().empty());
}

TEST_F(GridViewTest, HorizontalGridsFillColumns) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // Pins the content to the view's left edge and stretches it to the view's full height, so that
    // its width alone grows with the columns.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {0, 0};
    grid->axis = GridAxis::Horizontal;
    grid->constraintCount = 2;
    grid->SetItemCount(40);
    // 40 items at two to a column make 20 columns: 20 + 3600 + 190 = 3810.
    EXPECT_NEAR(content->Size().x, 20 + 20 * 180 + 19 * 10, 1e-3);
    // 600 wide at a stride of 190: columns 0..3 visible, 4 spare.
    EXPECT_EQ(grid->VisibleIndices(), Range(0, 9));
    GameObject* cell = grid->GetCellAt(3);  // column 1, row 1
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetRectTransform()->AnchoredPosition(), Vec2(10 + 190 + 90, -(10 + 100 + 45)));
    grid->ScrollTo(21);
    // Item 21 is in column 10. Scrolling right moves the content left, hence the negative x, and
    // 1900 is below the limit of 3810 - 600 = 3210.
    EXPECT_NEAR(content->AnchoredPosition().x, -10 * 190, 1e-2);
}

TEST_F(GridViewTest, MissingTemplateIsLogged) {
    grid->cellTemplate = nullptr;
    grid->SetItemCount(3);
    // Without a template no cells are made, and the log names the grid by its path.
    EXPECT_TRUE(grid->VisibleIndices().empty());
    EXPECT_TRUE(Log::Contains("GridView 'Canvas/Scroll': no cell template"));
}

}  // namespace
}  // namespace stage::testing
