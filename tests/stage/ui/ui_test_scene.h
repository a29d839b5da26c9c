#pragma once
// A screen-space canvas at 1920 x 1080 (one UI unit per pixel), boxes on it, and pointer
// gestures fed through Input, for the UI and event-system tests.
#include <gtest/gtest.h>

#include "stage/core/transform.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"

namespace stage::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        canvas = GameObject::Create("Canvas", nullptr, ObjectKind::Rect);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }

    // A rectangle with an image, centred at `center` (UI units from the parent's centre).
    GameObject* Box(const std::string& name, GameObject* parent, Vec2 center, Vec2 size,
                    bool image = true) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas, ObjectKind::Rect);
        RectTransform* r = o->GetRectTransform();
        r->sizeDelta = size;
        r->SetAnchoredPosition(center);
        if (image) o->AddComponent<Image>();
        return o;
    }

    // A vertical 600 x 400 scroll view at the centre: a masked viewport over a content of
    // `contentHeight` (0: left to its children) anchored and pivoted at the top.
    ScrollRect* VerticalScrollView(float contentHeight, bool contentImage = true) {
        GameObject* o = Box("Scroll", nullptr, {0, 0}, {600, 400});
        GameObject* view = Box("Viewport", o, {0, 0}, {0, 0});
        view->GetRectTransform()->anchorMin = {0, 0};
        view->GetRectTransform()->anchorMax = {1, 1};
        view->AddComponent<RectMask2D>();
        RectTransform* content =
            Box("Content", view, {0, 0}, {0, contentHeight}, contentImage)->GetRectTransform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        auto* scroll = o->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->viewport = view->GetRectTransform();
        scroll->horizontal = false;
        return scroll;
    }

    // Screen point of a local point of an object's rectangle (its centre by default).
    static Vec2 ScreenOf(GameObject* o, Vec2 local = {}) {
        RectTransform* r = o->GetRectTransform();
        Vec2 c = r->GetRect().Center() + local;
        return Screen::WorldToScreenPoint(r->TransformPoint({c.x, c.y, 0}));
    }

    void Press(Vec2 p) {
        Input::Get().PointerDown(p);
        h.Frames(1);
    }
    void Move(Vec2 p) {
        Input::Get().PointerMove(p);
        h.Frames(1);
    }
    void Release(Vec2 p) {
        Input::Get().PointerUp(p);
        h.Frames(1);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 5, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
        if (release) Release(to);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }

    Harness h;
    GameObject* canvas = nullptr;
};

}  // namespace stage::testing
