/*
 * Drives a vertical scroll view with simulated pointer and wheel input and checks where its
 * content ends up. The fixture builds the view and keeps the positions it reports; the tests then
 * feed input, run frames and read the content's y. That value is 0 at the top and 800 at the
 * bottom, since 1200 units of content pass through a 400 unit view, while the normalized position
 * runs the other way, from 1 to 0. Tests that expect exact positions after a drag switch inertia
 * off first.
 */
#include "stage/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/input/input.h"
#include "stage/ui/button.h"
#include "stage/ui/scrollbar.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

// A 600 x 400 view over a content 1200 units tall, anchored and pivoted at the top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        scroll = VerticalScrollView(1200);
        content = scroll->content.Get();
        // Added before the first frame, so the list may already hold reports from the setup; the
        // tests look only at the newest entry.
        scroll->onValueChanged.AddListener([this](Vec2 p) { reported.push_back(p); });
        h.Frames(1);
    }
    // Grows as the content moves up, which is the same as scrolling down.
    float Y() const { return content->AnchoredPosition().y; }
    Vec2 Center() { return ScreenOf(scroll->GetGameObject()); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vec2> reported;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongEnabledAxesOnly) {
    scroll->inertia = false;
    // The drag is diagonal on purpose: its 150 sideways must be ignored and its 200 upwards kept.
    Drag(Center(), Center() + Vec2{150, 200});
    EXPECT_NEAR(Y(), 200, 1e-3) << "the content stays under the finger";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "horizontal scrolling is off";
    h.Frames(3);
    EXPECT_NEAR(Y(), 200, 1e-3) << "no inertia: it stops where it was left";
}

// The wheel over the view: down shows what is below (the content goes up), by the
// sensitivity per step, never past an edge (a vertical view also takes sideways wheels).
TEST_F(ScrollRectTest, TheWheelScrollsByStepsAndStopsAtTheEdges) {
    scroll->scrollSensitivity = 100;
    Move(Center());
    auto wheel = [&](Vec2 steps) {
        Input::Get().Scroll(steps);
        h.Frames(1);
        return Y();
    };
    struct Case {
        Vec2 steps;
        float y;
    };
    // The rows build on each other, each starting where the last one stopped. From 350, ten steps
    // of 100 would reach 1350 and are cut to 800, and three steps back give 500.
    const Case cases[] = {
        {{0, 1}, 0},     // at the top already
        {{0, -2}, 200},  // two steps down
        {{0, -0.5f}, 250},
        {{-1, 0}, 350},    // a sideways wheel on a view that only scrolls up and down
        {{0, -10}, 800},   // stops at the bottom edge
        {{0, 3}, 500},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(wheel(c.steps), c.y, 1e-3) << c.steps.x << ", " << c.steps.y;
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
    // At y 500 the position is 1 - 500 / 800 = 0.375.
    EXPECT_NEAR(reported.back().y, 3.0f / 8.0f, 1e-5) << "reports the new position";

    Move(Center() + Vec2{2000, 0});  // outside the view
    EXPECT_NEAR(wheel({0, -1}), 500, 1e-3) << "the wheel elsewhere leaves it";
}

TEST_F(ScrollRectTest, NormalizedPositionsRunFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts showing the top";
    struct Case {
        float normalized;
        float y;
    };
    // The expected y is (1 - normalized) * 800, so 0.25 gives 600.
    for (Case c : {Case{0, 800}, Case{0.5f, 400}, Case{1, 0}, Case{0.25f, 600}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-3) << c.normalized;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5);
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.25f, 1e-5);
    // Content of 300 in a view of 400 leaves no distance to scroll, so the position must be a
    // fixed value and not the result of a division by that range.
    content->SetSizeWithCurrentAnchors(1, 300);  // shorter than the view
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEdges) {
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    Drag(Center(), Center() - Vec2{0, 150});
    EXPECT_NEAR(Y(), 0, 1e-3) << "the top cannot be pulled down";
    // Each drag covers 360 units and stays inside the 400 unit view. Three of them make 1080, more
    // than the 800 available, so the last one runs into the edge.
    Drag(Center() - Vec2{0, 180}, Center() + Vec2{0, 180});
    Drag(Center() - Vec2{0, 180}, Center() + Vec2{0, 180});
    Drag(Center() - Vec2{0, 180}, Center() + Vec2{0, 180});
    EXPECT_NEAR(Y(), 800, 1e-3) << "nor the bottom pushed up";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollRectTest, ElasticContentStretchesLessThanThePullAndSpringsBack) {
    // The last argument keeps the pointer down, so the stretched state can be checked before the
    // release below lets the content spring back.
    Drag(Center(), Center() - Vec2{0, 150}, 5, false);
    EXPECT_LT(Y(), -1);
    EXPECT_GT(Y(), -150) << "pulled past the edge it lags behind the finger";
    Release(Center() - Vec2{0, 150});
    h.Seconds(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterAFlick) {
    Drag(Center(), Center() + Vec2{0, 150}, 3);
    float released = Y();
    h.Frames(5);
    EXPECT_GT(Y(), released + 5) << "keeps moving after the release";
    // Enough time for the glide to die out; two readings five frames apart then have to agree.
    h.Seconds(6);
    float settled = Y();
    h.Frames(5);
    EXPECT_FLOAT_EQ(Y(), settled) << "and comes to rest";
    EXPECT_LE(settled, 800.5f);
}

TEST_F(ScrollRectTest, SwitchingScrollingOffMidDragStopsTheContent) {
    scroll->inertia = false;
    Vec2 c = Center();
    Press(c);
    Move(c + Vec2{0, 50});
    Move(c + Vec2{0, 100});
    // The drag goes on while its axis is switched off, so the next 100 units of movement must not
    // reach the content.
    scroll->vertical = false;
    Move(c + Vec2{0, 200});
    EXPECT_NEAR(Y(), 100, 1e-3);
    // The axis is restored so that only the disabled component can stop the moves that follow.
    scroll->vertical = true;
    scroll->SetEnabled(false);
    Move(c + Vec2{0, 250});
    Release(c + Vec2{0, 250});
    EXPECT_NEAR(Y(), 100, 1e-3) << "a disabled scroll view takes no drags";
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheContentAndScrollsIt) {
    GameObject* bar = Box("Bar", nullptr, {400, 0}, {20, 400});
    GameObject* handle = Box("Handle", bar, {0, 0}, {0, 0});
    Scrollbar* sb = bar->AddComponent<Scrollbar>();
    sb->direction = ScrollbarDirection::BottomToTop;
    sb->handleRect = handle->GetRectTransform();
    scroll->verticalScrollbar = sb;
    h.Frames(1);
    // The handle's share is view height over content height, 400 / 1200.
    EXPECT_NEAR(sb->size, 400.0f / 1200.0f, 1e-4);
    EXPECT_FLOAT_EQ(sb->Value(), 1);
    // Scrolls through the bar: with this direction 0 is the bottom, so the content goes to 800
    // without a frame in between.
    sb->SetValue(0);
    EXPECT_NEAR(Y(), 800, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    h.Frames(1);
    EXPECT_NEAR(sb->Value(), 0.5f, 1e-4);
    // The handle can travel over 1 - size of the bar, here two thirds, so a value of 0.5 puts its
    // lower edge at one third.
    EXPECT_NEAR(handle->GetRectTransform()->anchorMin.y, 0.5f * (1 - sb->size), 1e-4);
}

TEST_F(ScrollRectTest, ButtonsInTheContentClickOnTapsAndScrollOnDrags) {
    scroll->inertia = false;
    GameObject* item = Box("Item", content->GetGameObject(), {0, -100}, {300, 100});
    // Anchored to the top centre of the content, so the offset of -100 counts from the top edge
    // and the item spans 50 to 150 units below it.
    item->GetRectTransform()->anchorMin = item->GetRectTransform()->anchorMax = {0.5f, 1};
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Vec2 at = ScreenOf(item);
    // Starts on the button and moves 60 units, which has to scroll the view and cancel the click.
    Drag(at, at + Vec2{0, 60});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Y(), 60, 1e-3);
    Tap(ScreenOf(item));
    EXPECT_EQ(clicks, 1);
    // Lifts the item to between 30 and 130 units above the top of the view, so no part of it is
    // left to tap.
    content->SetAnchoredPosition({0, 180});
    Tap(ScreenOf(item));  // now above the viewport: the mask clips it
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace stage::testing
