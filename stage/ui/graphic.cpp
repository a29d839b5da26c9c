/*
 * Finds the graphics under a screen point, topmost first. RaycastAll takes candidates from
 * CollectRaycastTargets, which reads a freshly built draw list backwards, and keeps those whose
 * HitTest passes. HitTest checks the graphic's own rectangle, then the ScreenRect of the enabled
 * masks on its ancestors.
 */
#include "stage/ui/graphic.h"

#include <algorithm>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/render/draw_list.h"
#include "stage/ui/canvas.h"

namespace stage {

STAGE_REGISTER(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

STAGE_REGISTER(RectMask2D) {}

// ---- Graphic ----

Canvas* Graphic::GetCanvas() const {
    return Canvas::FindCanvasAbove(GetGameObject());
}

Rect Graphic::LocalRect() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRect() : Rect{};
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt || !Screen::RectangleContainsScreenPoint(rt, screenPoint)) return false;
    // Masks above (not on the graphic's own object) clip it.
    const GameObject* o = GetGameObject();
    // One mask that misses the point is enough to reject it, so nested masks act as their
    // intersection.
    for (const GameObject* p = o ? o->Parent() : nullptr; p; p = p->Parent()) {
        for (const auto& c : p->Components()) {
            auto* m = dynamic_cast<const RectMask2D*>(c.get());
            if (m && m->IsAlive() && m->Enabled() && !m->ScreenRect().Contains(screenPoint))
                return false;
        }
    }
    return true;
}

std::vector<Graphic*> Graphic::CollectRaycastTargets() {
    // Kept between calls (frame thread only): the pointer raycasts every frame.
    static DrawList list;
    list.BuildOrder();
    std::vector<Graphic*> out;
    const auto& layers = list.Layers();
    // What is drawn last lies on top, so the layers and the items inside them are both read from
    // the end.
    for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
        const auto& items = (*l)->items;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            // The kind test has to come before the cast below, which does no check of its own.
            if (it->kind != DrawItem::Kind::Graphic || !it->blocksRaycasts) continue;
            auto* g = static_cast<Graphic*>(it->component);
            if (g->raycastTarget) out.push_back(g);
        }
    }
    return out;
}

std::vector<Graphic*> Graphic::RaycastAll(Vec2 screenPoint) {
    std::vector<Graphic*> out;
    for (Graphic* g : CollectRaycastTargets())
        if (g->HitTest(screenPoint)) out.push_back(g);
    return out;
}

// ---- RectMask2D ----

Rect RectMask2D::ScreenRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Inverted start values let the first corner set both bounds. A 100 x 100 pixel mask turned by
    // 45 degrees gives a box about 141 pixels wide and high.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& c : corners) {
        Vec2 s = Screen::WorldToScreenPoint(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace stage
