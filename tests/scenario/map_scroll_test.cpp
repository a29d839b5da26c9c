// The map dragged hard past both of its ends: the view never shows anything beyond the
// map's picture, neither while the finger pulls nor while the map glides afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

using stage::testing::Harness;

// How far (UI units of the viewport) the viewport reaches beyond the content, worst side.
float Exposed(Harness& h) {
    auto* view = h.Find("Canvas/ScrollView/Viewport")->GetRectTransform();
    auto* content = h.Find("Canvas/ScrollView/Viewport/Content")->GetRectTransform();
    Vec3 corners[4];
    content->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        const Vec2 p = view->InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Rect v = view->GetRect();
    return std::max({lo.x - v.Min().x, lo.y - v.Min().y, v.Max().x - hi.x, v.Max().y - hi.y});
}

TEST(MapScroll, DraggedFarPastEitherEndTheViewStaysOnThePicture) {
    Harness h;
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Seconds(1.2f);
    float worst = Exposed(h);
    EXPECT_LE(worst, 0.5f) << "as the map opens";
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            h.Frames(1);
            worst = std::max(worst, Exposed(h));
        }
    };
    for (float dy : {2400.0f, -2400.0f, 2400.0f}) {
        SCOPED_TRACE(dy);
        Vec2 at;
        ASSERT_TRUE(h.ScreenPointOf("Canvas/ZoomTarget", at));
        h.PointerDown(at);
        step(1);
        const int frames = 36;
        for (int f = 1; f <= frames; ++f) {
            h.PointerMove({at.x, at.y + dy * float(f) / frames});
            step(1);
        }
        h.PointerUp({at.x, at.y + dy});
        step(120);
        EXPECT_LE(worst, 0.5f) << "the view showed beyond the map";
        worst = 0;
    }
}

}  // namespace
