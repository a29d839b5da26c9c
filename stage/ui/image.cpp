/*
 * Turns a sprite, a colour and fill settings into mesh geometry for one UI rectangle. PopulateMesh
 * first lets DrawRectIn shrink the rectangle for preserveAspect, then adds a quad for a whole or
 * linear fill, or a polygon from SectorPolygon for a radial one. Y grows upward, and angles are in
 * degrees, counter-clockwise from the right. Nothing is cached here: each call works from the
 * current field values.
 */
#include "stage/ui/image.h"

#include <algorithm>
#include <cmath>

#include "stage/core/transform.h"

namespace stage {

STAGE_REGISTER(Image) {
    t.Field("sprite", &Image::sprite);
    // "type" names the component in scene data, so the image type goes by "imageType".
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

namespace {

// Distance along `dir` from `c` (inside or on the rect) to the rect's boundary.
float RayToBoundary(const Rect& r, Vec2 c, Vec2 dir) {
    // In float, the cosine of 90 degrees comes out near -4e-8, not 0. With `c` on the left edge,
    // dividing by it would give a distance of 0 and flatten the sector, so components this small
    // are skipped.
    const float eps = 1e-6f;
    float t = 1e30f;
    if (dir.x > eps) t = std::min(t, (r.x + r.width - c.x) / dir.x);
    if (dir.x < -eps) t = std::min(t, (r.x - c.x) / dir.x);
    if (dir.y > eps) t = std::min(t, (r.y + r.height - c.y) / dir.y);
    if (dir.y < -eps) t = std::min(t, (r.y - c.y) / dir.y);
    return t < 1e29f ? std::max(t, 0.0f) : 0.0f;
}

Vec2 Direction(float degrees) {
    float a = degrees * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

// The part of `r` swept from `c` starting at `start` degrees through `sweep` degrees
// (positive: counter-clockwise), as a polygon fanning out from `c`.
int SectorPolygon(const Rect& r, Vec2 c, float start, float sweep, Vec2 out[8]) {
    // At most seven points are written: the centre, two ray ends and four corners.
    int n = 0;
    out[n++] = c;
    out[n++] = c + Direction(start) * RayToBoundary(r, c, Direction(start));
    struct Corner {
        float offset;
        Vec2 p;
    } corners[4];
    int m = 0;
    const Vec2 rectCorners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float span = std::fabs(sweep);
    for (Vec2 p : rectCorners) {
        Vec2 d = p - c;
        // A centre lying on a corner, as in Radial90, has no angle to that corner, and the polygon
        // already holds the point.
        if (d.SqrLength() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * kRad2Deg;
        // How far the sweep turns before it meets this corner, wrapped to 0..360. In a square
        // filled a quarter clockwise from the bottom (start -90, sweep -90), the lower-left corner
        // at -135 gives 45 and is kept; the lower-right at -45 gives -45, wrapped to 315, and is
        // dropped.
        float off = Mathf::Repeat(sweep >= 0 ? angle - start : start - angle, 360.0f);
        // A corner at either end of the sweep is left out, since the end rays already supply that
        // point.
        if (off > 1e-3f && off < span - 1e-3f) corners[m++] = {off, p};
    }
    for (int i = 1; i < m; ++i)  // at most four: insertion sort by angle from the start
        for (int j = i; j > 0 && corners[j].offset < corners[j - 1].offset; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < m; ++i) out[n++] = corners[i].p;
    float end = start + sweep;
    out[n++] = c + Direction(end) * RayToBoundary(r, c, Direction(end));
    return n;
}

}  // namespace

std::shared_ptr<Texture> Image::MainTexture() const {
    return sprite ? sprite->GetTexture() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    Vec2 size = sprite->PixelSize();
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
}

Rect Image::DrawRectIn(Rect r) const {
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    Vec2 s = sprite->PixelSize();
    if (s.x <= 0 || s.y <= 0) return r;
    const RectTransform* rt = GetRectTransform();
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    float aspect = s.x / s.y;
    // The rectangle is wider than the sprite, so the width shrinks. A square sprite in 200 x 100
    // gets a width of 100, and a pivot x of 0.5 moves it right by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(MeshBuilder& mesh, const Rect& rect) {
    Rect r = DrawRectIn(rect);
    if (r.width <= 0 || r.height <= 0) return;
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    float f = Mathf::Clamp01(fillAmount);
    if (type != ImageType::Filled || f >= 1.0f) {
        mesh.AddQuad(r, color, uv);
        return;
    }
    if (f <= 0.0f) return;

    // Cuts the same fraction out of the UVs as out of the rectangle, so the sprite is uncovered,
    // not squeezed. A quarter filled from the right starts at 0.75 of the UV width and spans 0.25
    // of it.
    auto partOf = [&](Rect part) {
        Rect puv{uv.x + (part.x - r.x) / r.width * uv.width,
                 uv.y + (part.y - r.y) / r.height * uv.height, part.width / r.width * uv.width,
                 part.height / r.height * uv.height};
        mesh.AddQuad(part, color, puv);
    };
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float xc = (x0 + x1) * 0.5f, yc = (y0 + y1) * 0.5f;
    Vec2 poly[8];
    int n = 0;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            partOf({fillOrigin == int(OriginHorizontal::Right) ? x1 - w : x0, y0, w, r.height});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            partOf({x0, fillOrigin == int(OriginVertical::Top) ? y1 - h : y0, r.width, h});
            return;
        }
        case FillMethod::Radial90: {
            // The lowest angle of the quadrant that faces into the rectangle from each corner, in
            // Origin90 order. A clockwise fill starts 90 degrees higher and sweeps back down.
            static const float kLow[4] = {0, -90, 180, 90};
            const Vec2 centre[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            // Unlike the linear fills, which take an unknown origin as left or bottom, the radial
            // ones index tables with it, so it must stay within 0..3.
            int o = std::clamp(fillOrigin, 0, 3);
            float start = fillClockwise ? kLow[o] + 90 : kLow[o];
            n = SectorPolygon(r, centre[o], start, (fillClockwise ? -90.0f : 90.0f) * f, poly);
            break;
        }
        case FillMethod::Radial180: {
            static const float kLow[4] = {0, -90, 180, 90};
            const Vec2 centre[4] = {{xc, y0}, {x0, yc}, {xc, y1}, {x1, yc}};
            int o = std::clamp(fillOrigin, 0, 3);
            float start = fillClockwise ? kLow[o] + 180 : kLow[o];
            n = SectorPolygon(r, centre[o], start, (fillClockwise ? -180.0f : 180.0f) * f, poly);
            break;
        }
        case FillMethod::Radial360: {
            static const float kStart[4] = {-90, 0, 90, 180};
            int o = std::clamp(fillOrigin, 0, 3);
            n = SectorPolygon(r, {xc, yc}, kStart[o], (fillClockwise ? -360.0f : 360.0f) * f, poly);
            break;
        }
    }
    mesh.AddConvexPolygon(poly, n, r, color, uv);
}

}  // namespace stage
