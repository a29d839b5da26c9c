/*
 * Holds the output size and converts between pixels, world points and points in a rectangle. The
 * conversions look up the size and the main camera on each use, so a change to either shows in the
 * next call. Rectangle queries go from the screen to the plane z = 0 and then back through the
 * rectangle's transform. A run reset restores the size without running the layout handlers, and
 * keeps them registered.
 */
#include "stage/platform/screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/run_state.h"
#include "stage/core/transform.h"
#include "stage/platform/camera.h"

namespace stage {
namespace {
int g_width = 1920;
int g_height = 1080;

STAGE_RUN_STATE_RESET(ScreenSize) {
    g_width = 1920;
    g_height = 1080;
}

std::vector<void (*)()>& LayoutHandlers() {
    static std::vector<void (*)()> handlers;
    return handlers;
}
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == g_width && height == g_height) return;
    g_width = width;
    g_height = height;
    LayOut();
}

void Screen::LayOut() {
    for (auto* handler : LayoutHandlers()) handler();
}

void Screen::AddLayoutHandler(void (*handler)()) {
    auto& handlers = LayoutHandlers();
    if (handler && std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

Vec3 Screen::CameraPosition() {
    Camera* c = Camera::Main();
    return c ? c->GetTransform()->Position() : Vec3{};
}

float Screen::OrthographicSize() {
    Camera* c = Camera::Main();
    // A size of zero or less falls back to the default, which also keeps PixelsPerWorldUnit() from
    // dividing by zero.
    return c && c->orthographicSize > 0 ? c->orthographicSize : Camera::kDefaultOrthographicSize;
}

float Screen::PixelsPerWorldUnit() {
    // At a height of 1080 and the default size 5.4 this is 1080 / 10.8 = 100.
    return float(g_height) / (2.0f * OrthographicSize());
}

Vec2 Screen::WorldToScreenPoint(Vec3 world) {
    Vec3 cam = CameraPosition();
    float k = PixelsPerWorldUnit();
    // For 1920 x 1080 and no camera, world (1, 2) gives (960 + 100, 540 + 200) = (1060, 740).
    return {float(g_width) * 0.5f + (world.x - cam.x) * k,
            float(g_height) * 0.5f + (world.y - cam.y) * k};
}

Vec3 Screen::ScreenToWorldPoint(Vec2 screen) {
    Vec3 cam = CameraPosition();
    float k = PixelsPerWorldUnit();
    return {cam.x + (screen.x - float(g_width) * 0.5f) / k,
            cam.y + (screen.y - float(g_height) * 0.5f) / k, 0};
}

bool Screen::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                Vec2& local) {
    if (!rect) return false;
    // The view looks along z: solve world.xy = M * (lx, ly, 0) + t for lx, ly.
    Affine m = rect->LocalToWorld();
    Vec3 w = ScreenToWorldPoint(screen);
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    // A determinant near zero means the rectangle's axes fall onto one line or a point as seen on
    // screen, so there is no single solution; local is left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    float x = w.x - m.t.x, y = w.y - m.t.y;
    // Cramer's rule. With a plain scale of 2, a = d = 2, b = c = 0 and det = 4, so an offset of
    // (6, 4) gives (3, 2).
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

bool Screen::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                Vec3& world) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    // Going back through the full transform gives the point its real z on a tilted or shifted
    // plane, where ScreenToWorldPoint() has 0.
    world = rect->TransformPoint({local.x, local.y, 0});
    return true;
}

bool Screen::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) &&
           rect->GetRect().Contains(local);
}

}  // namespace stage
