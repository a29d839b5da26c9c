#pragma once
// A small offscreen frame (320 x 180: one screen pixel is 6 UI units) and helpers to
// build UI trees in code and read what was drawn.
#include <gtest/gtest.h>

#include <functional>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/render/renderer.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "tests/support/harness.h"

namespace stage::testing {

constexpr int kW = 320;
constexpr int kH = 180;
constexpr float kUiPerPixel = 1080.0f / kH;

// Creates the UI objects in code on an empty scene; `offscreen` adds the renderer.
class UiScene {
public:
    explicit UiScene(Harness& h) : h_(h) { h_.LoadSceneJson(R"({"objects": []})"); }

    GameObject* Canvas(const std::string& name = "Canvas", int order = 0,
                       GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent, ObjectKind::Rect);
        auto* c = o->AddComponent<stage::Canvas>();
        c->sortingOrder = order;
        if (parent) {
            o->GetRectTransform()->anchorMin = {0, 0};
            o->GetRectTransform()->anchorMax = {1, 1};
            o->GetRectTransform()->sizeDelta = {0, 0};
        } else {
            o->AddComponent<CanvasScaler>();
        }
        return o;
    }
    // An image of `size` UI units centred at `pos` (UI units from the parent's centre).
    Image* Rect(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color) {
        GameObject* o = GameObject::Create(name, parent, ObjectKind::Rect);
        auto* rt = o->GetRectTransform();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        auto* img = o->AddComponent<Image>();
        img->color = color;
        return img;
    }

private:
    Harness& h_;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateOffscreen(h.GetEngine(), kW, kH);
        ASSERT_NE(renderer, nullptr);
    }
    Color32 Px(int x, int y) { return renderer->ReadPixel(x, y); }
    // Pixels in the screen rectangle [x0, x1) x [y0, y1) of the last frame that `pred` accepts.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color32)>& pred) {
        auto frame = renderer->CaptureFrame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(frame->GetPixel32(x, y))) ++n;
        return n;
    }
    static bool IsRed(Color32 c) { return c.r > 200 && c.g < 50 && c.b < 50; }
    static bool IsBlack(Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }

    Harness h;
    UiScene ui{h};
    Renderer* renderer = nullptr;
};

}  // namespace stage::testing
