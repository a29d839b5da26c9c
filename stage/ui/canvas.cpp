/*
 * Fits root canvases to the camera's view and finds the canvas that applies to an object. Enabled
 * canvases sit in a registry from OnEnable() to OnDisable(); each is laid out again every frame,
 * and all of them at once when the screen layout or the reserved edges change. The scale factor
 * from the root's CanvasScaler both divides the rect's size and multiplies its scale, so it
 * changes the number of UI units across the screen but not the area covered. World-space and
 * nested canvases keep their own transforms.
 */
#include "stage/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "stage/core/game_object.h"
#include "stage/core/run_state.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"

namespace stage {

STAGE_REGISTER(Canvas) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Field("leftOutOfCaptures", &Canvas::leftOutOfCaptures);
    t.Field("coversReservedEdges", &Canvas::coversReservedEdges);
}

STAGE_REGISTER(CanvasScaler) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

namespace {

std::vector<Canvas*>& Registry() {
    // Holds plain pointers that own nothing, so each canvas has to take itself out in OnDisable().
    static std::vector<Canvas*> canvases;
    return canvases;
}
STAGE_RUN_STATE_RESET(Canvases) {
    Registry().clear();
}

// Asked for every text every frame: the type description is cheaper than a cast.
Canvas* EnabledCanvasOn(const GameObject* o) {
    for (const auto& c : o->Components())
        if (c->Type().IsA(Canvas::StaticType()) && c->IsAlive() && c->Enabled())
            return static_cast<Canvas*>(c.get());
    return nullptr;
}

}  // namespace

// ---- Canvas ----

bool Canvas::IsRootCanvas() const {
    const GameObject* o = GetGameObject();
    for (const GameObject* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (EnabledCanvasOn(p)) return false;
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const GameObject* o = GetGameObject();
    // The walk goes on to the top, so the outermost enabled canvas wins; with none above, the
    // canvas is its own root.
    for (const GameObject* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = EnabledCanvasOn(p)) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (IsLayer()) return sortingOrder;
    const GameObject* o = GetGameObject();
    // Unlike RootCanvas() this stops at the nearest layer above, whose order then replaces this
    // canvas's own.
    for (const GameObject* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = EnabledCanvasOn(p); c && c->IsLayer()) return c->sortingOrder;
    return sortingOrder;
}

float Canvas::ScaleFactor() const {
    Canvas* root = RootCanvas();
    // Only a scaler on the root counts, so a nested canvas gets the same factor as the rest of its
    // tree.
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->Enabled())
        return s->CurrentScaleFactor();
    return 1.0f;
}

void Canvas::UpdateLayout() {
    if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float sf = ScaleFactor();
    if (sf <= 0) sf = 1;
    const float w = float(Screen::Width()), h = float(Screen::Height());
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // A 1920 x 1080 screen with factor 1.5 gives a rect of 1280 x 720 units. With orthographic
    // size 5 and no reserved edges, the scale below is 1.5 * 10 / 1080, about 0.0139, and 720
    // units span 10 world units, the full height of the view.
    rt->sizeDelta = {w / sf, h / sf};
    // Between the reserved edges the whole canvas is drawn smaller, its layout as it was.
    float bottom = 0, top = 0;
    // Edges that together take half the screen or more are ignored, which keeps fit above 0.5.
    if (!coversReservedEdges && ReservedBottom() + ReservedTop() < h * 0.5f) {
        bottom = ReservedBottom();
        top = ReservedTop();
    }
    // With h = 1080 and 108 pixels reserved at the bottom, fit is 0.9. It scales both axes, so the
    // proportions stay.
    const float fit = (h - bottom - top) / h;
    const float worldPerPixel = 2.0f * Screen::OrthographicSize() / h;
    // World units per UI unit: sf pixels, each 2 * orthographicSize / height world units.
    float s = fit * sf * worldPerPixel;
    Vec3 parentScale{1, 1, 1};
    if (Transform* p = rt->Parent()) parentScale = p->LossyScale();
    // Dividing by the parent's scale cancels it, so the canvas keeps its world size under a scaled
    // parent. An axis scaled to almost nothing counts as 1 to avoid dividing by zero.
    auto safe = [](float v) { return std::fabs(v) > 1e-9f ? v : 1.0f; };
    rt->SetLocalScale({s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z)});
    rt->SetRotation(Quat::Identity());
    Vec3 cam = Screen::CameraPosition();
    // Centres the canvas between the edges: 108 pixels at the bottom and none at the top move it
    // up by 54.
    rt->SetPosition({cam.x, cam.y + (bottom - top) * 0.5f * worldPerPixel, 0});
}

namespace {
float reservedBottom = 0, reservedTop = 0;
}  // namespace

STAGE_RUN_STATE_RESET(CanvasReservedEdges) {
    reservedBottom = reservedTop = 0;
}

void Canvas::SetReservedEdges(float bottomPixels, float topPixels) {
    // Clamped before the comparison, so repeating a negative value does not lay everything out
    // again.
    bottomPixels = std::max(0.0f, bottomPixels);
    topPixels = std::max(0.0f, topPixels);
    if (bottomPixels == reservedBottom && topPixels == reservedTop) return;
    reservedBottom = bottomPixels;
    reservedTop = topPixels;
    UpdateAllLayouts();
}

float Canvas::ReservedBottom() {
    return reservedBottom;
}

float Canvas::ReservedTop() {
    return reservedTop;
}

void Canvas::UpdateAllLayouts() {
    // UpdateLayout() must not enable or disable a canvas, as that would change the list during
    // this loop.
    for (Canvas* c : Registry()) c->UpdateLayout();
}

Canvas* Canvas::FindCanvasAbove(const GameObject* object) {
    // Starts at the object itself, so a canvas on it is found first.
    for (const GameObject* o = object; o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o)) return c;
    return nullptr;
}

Canvas* Canvas::FindRootCanvas(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o)) root = c;
    return root;
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return Registry();
}

Vec2 Canvas::ScreenToCanvasPoint(const Canvas* canvas, Vec2 screen) {
    Vec2 local;
    if (!canvas ||
        !Screen::ScreenPointToLocalPointInRectangle(canvas->GetRectTransform(), screen, local))
        return {};
    return local;
}

Vec3 Canvas::ScreenToCanvasWorldPoint(const Canvas* canvas, Vec2 screen) {
    Vec3 world;
    // Without a canvas, or when the point cannot be mapped to its rectangle, the plain screen
    // conversion is used.
    if (!canvas ||
        !Screen::ScreenPointToWorldPointInRectangle(canvas->GetRectTransform(), screen, world))
        return Screen::ScreenToWorldPoint(screen);
    return world;
}

void Canvas::OnEnable() {
    Screen::AddLayoutHandler(&Canvas::UpdateAllLayouts);
    Registry().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::LateUpdate() {
    // The camera, the parent's scale or the scaler's fields may change without a call to this
    // canvas, so the layout is redone each frame.
    UpdateLayout();
}

// ---- CanvasScaler ----

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1.0f;
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float lw = std::log2(float(screenWidth) / referenceResolution.x);
    float lh = std::log2(float(screenHeight) / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel. For a reference of 800 x 600, a 1600 x 300
    // screen gives lw = 1 and lh = -1; a match of 0.5 yields 0 and so a factor of 1, where
    // averaging 2 and 0.5 would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

float CanvasScaler::CurrentScaleFactor() const {
    return ScaleFactorFor(Screen::Width(), Screen::Height());
}

void CanvasScaler::OnEnable() {
    // The canvas may have been laid out before this scaler was enabled, with a factor of 1, so it
    // is done again now.
    if (auto* c = GetComponent<Canvas>(); c && c->Enabled() && c->IsActiveAndEnabled())
        c->UpdateLayout();
}

}  // namespace stage
