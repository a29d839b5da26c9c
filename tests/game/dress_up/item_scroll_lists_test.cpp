// The item list's sizing and its scroll from the bottom to the top, and the paged panel.
#include "game/dress_up/item_scroll_lists.h"

#include <gtest/gtest.h>

#include "stage/ui/canvas_group.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Content is 1200 high in a view of 300, which leaves 900 to scroll. Inertia is off, so a position
// set by a test does not drift on afterwards.
constexpr const char* kList = R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [{"name": "List", "rect": {"size": [300, 300]},
    "components": [{"type": "Image"}, {"type": "RectMask2D"},
      {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "inertia": false},
      {"type": "SampleScrollView2"}],
    "children": [{"name": "Content", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                   "pivot": [0.5, 1], "size": [300, 1200]},
      "children": [{"name": "Small", "rect": {"size": [200, 40]}},
                   {"name": "Big", "rect": {"size": [200, 100]}}]}]}]}]})";

TEST(SampleScrollView2, ChildrenGetAtLeastTheMinimumHeightWithPadding) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(kList));
    h.Frames(2);
    // Big gains 20 (100 to 120). The same 20 would bring Small from 40 to only 60, so the 70 comes
    // from the minimum height.
    EXPECT_FLOAT_EQ(h.Find("Canvas/List/Content/Small")->GetRectTransform()->Size().y, 70);
    EXPECT_FLOAT_EQ(h.Find("Canvas/List/Content/Big")->GetRectTransform()->Size().y, 120);
    EXPECT_FLOAT_EQ(h.Find("Canvas/List/Content/Big")->GetRectTransform()->Size().x, 200);
}

TEST(SampleScrollView2, ToTopGlidesUpInHalfASecondThenLetsGo) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(kList));
    h.Frames(2);
    auto* list = h.Find("Canvas/List")->GetComponent<SampleScrollView2>();
    auto* scroll = h.Find("Canvas/List")->GetComponent<ScrollRect>();
    list->ToTop();
    // ToTop first jumps to the bottom, which is 0 in normalized terms with 1 as the top. It does
    // so within the call, before a frame has run.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    h.Seconds(0.25f);
    // Half of the half second gives half of the way. At 60 frames a second one frame covers about
    // 0.033, so the tolerance of 0.05 allows for one frame either way.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 0.05f);
    h.Seconds(0.3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 0.05f);
    scroll->SetVerticalNormalizedPosition(0.3f);  // the player scrolls
    // The wait is as long as a whole glide; a glide still writing the position would pull the list
    // away from 0.3.
    h.Seconds(0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.3f, 1e-3) << "left where the player put it";
}

// Three pages 1920 apart; page turns come from the page's own scroll view.
std::string Pages(bool lockFirst) {
    // The pages are written without positions, so the table has to spread them out. Each page's
    // ScrollRect moves its own Inner, apart from the table's Content that holds the pages.
    std::string pages;
    for (int i = 0; i < 3; ++i)
        pages += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
                 R"(", "rect": {"size": [1920, 800]},
          "components": [{"type": "ScrollRect", "content": "Canvas/Table/Content/P)" +
                 std::to_string(i) + R"(/Inner", "vertical": false, "inertia": false},
                         {"type": "ScrollRectTableItem"}],
          "children": [{"name": "Inner", "rect": {"size": [1920, 800]}}]})";
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "Table", "rect": {"size": [1920, 800]},
         "components": [{"type": "ScrollRectTable", "content": "Canvas/Table/Content",
                         "lockFirstPage": )" +
           std::string(lockFirst ? "true" : "false") + R"(}],
         "children": [{"name": "Content", "rect": {"size": [1920, 800]}, "children": [)" +
           pages + "]}]}]}]}";
}

TEST(ScrollRectTable, LockedFirstPageIsNotReturnedTo) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(Pages(true)));
    h.Frames(2);
    auto* table = h.Find("Canvas/Table")->GetComponent<ScrollRectTable>();
    ASSERT_EQ(table->items.size(), 3u);
    EXPECT_FLOAT_EQ(h.Find("Canvas/Table/Content/P2")->GetRectTransform()->AnchoredPosition().x,
                    3840);
    // The calls follow each other with no frame between, so currentIndex changes inside the call
    // and the content catches up later. The index runs 0, 1, 1, 2, 2.
    table->MoveLeft();
    EXPECT_EQ(table->currentIndex, 1);
    table->MoveRight();
    EXPECT_EQ(table->currentIndex, 1) << "page 0 is locked away";
    table->MoveLeft();
    table->MoveLeft();
    EXPECT_EQ(table->currentIndex, 2) << "no page after the last";
    h.Seconds(0.6f);
    // The content moves against the pages: page 2, at 2 * 1920 = 3840, comes into view at -3840.
    EXPECT_NEAR(h.Find("Canvas/Table/Content")->GetTransform()->LocalPosition().x, -3840, 1);
}

TEST(ScrollRectTable, SecondSwipeOnAPageWithinASecondIsIgnored) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(Pages(false)));
    h.Frames(2);
    auto* table = h.Find("Canvas/Table")->GetComponent<ScrollRectTable>();
    auto* page = h.Find("Canvas/Table/Content/P0")->GetComponent<ScrollRectTableItem>();
    auto* inner = h.Find("Canvas/Table/Content/P0/Inner")->GetRectTransform();
    // OnScroll gets an empty value, so the page has to read the direction from where Inner is,
    // here 400 to the left. Inner goes back to 0 afterwards, so that the next swipe starts from
    // rest.
    auto swipeLeft = [&] {
        inner->SetAnchoredPosition({-400, 0});
        page->OnScroll({});
        inner->SetAnchoredPosition({0, 0});
    };
    swipeLeft();
    EXPECT_EQ(table->currentIndex, 1);
    EXPECT_TRUE(page->isMoving);
    h.Seconds(0.5f);
    swipeLeft();
    EXPECT_EQ(table->currentIndex, 1) << "within the second";
    // 0.5 + 0.6 = 1.1 s since the first swipe. Had the ignored swipe restarted the second,
    // isMoving would last until 1.5 s and the check below would fail.
    h.Seconds(0.6f);
    EXPECT_FALSE(page->isMoving);
    swipeLeft();
    EXPECT_EQ(table->currentIndex, 2);
}

}  // namespace

namespace {

TEST(SampleScrollView, CopiesTheSourceButtonsIntoPacksAndAppears) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "Source", "rect": {"size": [10, 10]}, "children": [
          {"name": "A", "rect": {"pos": [40, 40], "size": [50, 50]}},
          {"name": "B", "rect": {"size": [50, 50]}}]},
        {"name": "List", "rect": {"size": [300, 300]},
         "components": [{"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false},
                        {"type": "SampleScrollView", "dataParent": "Canvas/Source", "btnWidth": 260}],
         "children": [{"name": "Content", "rect": {"size": [300, 600]},
                       "children": [{"name": "Old", "rect": {"size": [10, 10]}}]}]}]}]})"));
    h.Frames(1);
    GameObject* content = h.Find("Canvas/List/Content");
    // The scene gives List no CanvasGroup, so the list has added one itself by the end of the
    // first frame.
    auto* group = h.Find("Canvas/List")->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    h.Frames(1);
    // Old is gone by the second frame, leaving one pack for each of A and B.
    ASSERT_EQ(content->ChildCount(), 2u) << "the old children went";
    for (GameObject* pack : content->Children()) {
        EXPECT_EQ(pack->Name(), "ButtonPack");
        EXPECT_EQ(pack->GetRectTransform()->Size(), Vec2(260, 70));
        ASSERT_EQ(pack->ChildCount(), 1u);
        // A sits at x = 40 in its source, so 0 here means that the copy was centred in its pack.
        EXPECT_EQ(pack->Child(0)->GetRectTransform()->LocalPosition().x, 0);
    }
    h.Seconds(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "shown once laid out";
    EXPECT_EQ(h.Find("Canvas/Source")->ChildCount(), 2u) << "the sources stay";
}

}  // namespace
