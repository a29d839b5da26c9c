/*
 * Drives a slider with pointer gestures and direct writes, then checks its value, the anchors of
 * its fill and handle, and the change events it sends. MakeSlider builds the bar on the fixture's
 * canvas and records events in `changes`, while Along turns a fraction of the bar into a screen
 * point for the gestures. Press, Move and Release each run one frame, so the checks after them see
 * a state the engine has already updated.
 */
#include "stage/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

class SliderTest : public UiTest {
protected:
    // A 600 x 40 bar (or 40 x 600 when vertical) with a fill and a 40 x 40 handle.
    Slider* MakeSlider(SliderDirection direction) {
        bool vertical =
            direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
        GameObject* o = Box("Slider", nullptr, {0, 0}, vertical ? Vec2{40, 600} : Vec2{600, 40});
        GameObject* fill = Box("Fill", o, {0, 0}, {0, 0});
        // With a zero size delta the fill covers exactly the span between its anchors, so moving
        // an anchor moves the fill's edge.
        fill->GetRectTransform()->anchorMin = {0, 0};
        fill->GetRectTransform()->anchorMax = {1, 1};
        GameObject* handle = Box("Handle", o, {0, 0}, {40, 40});
        Slider* s = o->AddComponent<Slider>();
        s->fadeDuration = 0;
        s->direction = direction;
        s->fillRect = fill->GetRectTransform();
        s->handleRect = handle->GetRectTransform();
        s->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return s;
    }
    // The screen point `t` of the way along the bar from its left or bottom edge.
    Vec2 Along(Slider* s, float t) {
        Rect r = s->GetRectTransform()->GetRect();
        // ScreenOf adds the rectangle's centre itself, so the centre is taken off on return. For a
        // rectangle from x = -300 with width 600, t = 0.25 gives a local x of -150.
        Vec2 local = s->Axis() == 0 ? Vec2{r.x + t * r.width, 0} : Vec2{0, r.y + t * r.height};
        return ScreenOf(s->GetGameObject(), local - r.Center());
    }
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
    Slider* s = MakeSlider(SliderDirection::LeftToRight);
    Press(Along(s, 0.25f));
    EXPECT_NEAR(s->Value(), 0.25f, 1e-3);
    for (float t : {0.4f, 0.6f, 0.75f}) Move(Along(s, t));
    EXPECT_NEAR(s->Value(), 0.75f, 1e-3);
    EXPECT_NEAR(s->fillRect->anchorMax.x, 0.75f, 1e-3);
    EXPECT_NEAR(s->handleRect->anchorMin.x, 0.75f, 1e-3);
    Move(Along(s, 1.4f));
    Release(Along(s, 1.4f));
    EXPECT_FLOAT_EQ(s->Value(), 1) << "clamped past the end";
    ASSERT_GE(changes.size(), 4u);
    EXPECT_NEAR(changes.front(), 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(changes.back(), 1);
    // Strictly rising values also rule out repeats: the release at 1.4 leaves the value at 1 and
    // must not send a second event.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_GT(changes[i], changes[i - 1]);
}

TEST_F(SliderTest, DirectionsMapThePointerOntoTheValue) {
    struct Case {
        SliderDirection direction;
        float pressedAt;
        float value;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.2f, 0.2f},
        {SliderDirection::RightToLeft, 0.2f, 0.8f},
        {SliderDirection::BottomToTop, 0.3f, 0.3f},
        {SliderDirection::TopToBottom, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        Slider* s = MakeSlider(c.direction);
        Tap(Along(s, c.pressedAt));
        EXPECT_NEAR(s->Value(), c.value, 1e-3) << int(c.direction);
        float n = s->NormalizedValue();
        // Anchors count from the left or bottom edge, so reversed directions flip the value: a
        // RightToLeft press at 0.2 gives 0.8, and the handle belongs at 1 - 0.8 = 0.2.
        float at = (c.direction == SliderDirection::RightToLeft ||
                    c.direction == SliderDirection::TopToBottom)
                       ? 1 - n
                       : n;
        RectTransform* handle = s->handleRect.Get();
        EXPECT_NEAR(s->Axis() == 0 ? handle->anchorMin.x : handle->anchorMin.y, at, 1e-3)
            << "the handle sits under the pointer";
        // The sliders are built at the same spot, so the old one goes before the next could
        // compete with it for the pointer.
        DestroyImmediate(s->GetGameObject());
    }
}

TEST_F(SliderTest, RangeWholeNumbersAndEvents) {
    Slider* s = MakeSlider(SliderDirection::LeftToRight);
    s->minValue = 0;
    s->maxValue = 10;
    Tap(Along(s, 0.33f));
    EXPECT_FLOAT_EQ(s->Value(), 3.3f);
    s->wholeNumbers = true;
    // Drops the event of the tap, so that the count below covers just the SetValue calls.
    changes.clear();
    s->SetValue(12);
    s->SetValue(12);
    EXPECT_EQ(changes, (std::vector<float>{10})) << "clamped, and one event for one change";
    s->SetValueWithoutNotify(4.6f);
    EXPECT_FLOAT_EQ(s->Value(), 5);
    EXPECT_EQ(changes.size(), 1u);
    s->value = 2;  // a direct write is shown at the frame's end
    h.Frames(1);
    EXPECT_NEAR(s->handleRect->anchorMin.x, 0.2f, 1e-4);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJumpAndDisabledSlidersIgnoreThePointer) {
    Slider* s = MakeSlider(SliderDirection::LeftToRight);
    s->SetValue(0.5f);
    h.Frames(1);
    // A point 12 units off centre is still inside the 40-wide handle. Treated as a press on the
    // bar it would give 0.5 + 12 / 600 = 0.52, which the exact check on 0.5 would catch.
    Vec2 grab = ScreenOf(s->handleRect->GetGameObject(), {12, 0});
    Press(grab);
    EXPECT_FLOAT_EQ(s->Value(), 0.5f);
    Move(grab + Vec2{30, 0});
    Move(grab + Vec2{60, 0});  // a tenth of the bar
    Release(grab + Vec2{60, 0});
    EXPECT_NEAR(s->Value(), 0.6f, 1e-3);

    s->SetInteractable(false);
    Drag(Along(s, 0.1f), Along(s, 0.9f));
    EXPECT_NEAR(s->Value(), 0.6f, 1e-3);
}

}  // namespace
}  // namespace stage::testing
