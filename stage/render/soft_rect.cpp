#include "stage/render/soft_rect.h"

#include <algorithm>

#include "stage/render/soft_rows.h"
#include "stage/render/soft_setup.h"
#include "stage/render/soft_spans.h"

namespace stage::rects {
namespace {

using setup::kSub;

bool SameColour(const RenderVertex& a, const RenderVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The corner (0..3) a triangle with these corner bits lacks; -1 unless it has three.
int Missing(int bits) {
    for (int c = 0; c < 4; ++c)
        if (bits == (15 & ~(1 << c))) return c;
    return -1;
}

// The first and last pixel whose centre lies in (lo, hi] (sub-pixels).
int64_t FirstCentreAfter(int64_t lo) {
    return spans::FloorDiv(lo - kSub / 2, kSub) + 1;
}
int64_t LastCentreAtOrBefore(int64_t hi) {
    return spans::FloorDiv(hi - kSub / 2, kSub);
}

}  // namespace

bool Find(const RenderVertex* v, const int* idx, QuadRect& out) {
    const RenderVertex* p[6];
    int64_t xs[6], ys[6];
    for (int k = 0; k < 6; ++k) {
        p[k] = &v[idx[k]];
        xs[k] = setup::Snap(p[k]->x);
        ys[k] = setup::Snap(p[k]->y);
    }
    const int64_t x0 = *std::min_element(xs, xs + 6), x1 = *std::max_element(xs, xs + 6);
    const int64_t y0 = *std::min_element(ys, ys + 6), y1 = *std::max_element(ys, ys + 6);
    if (x0 == x1 || y0 == y1) return false;
    const RenderVertex* corner[4] = {};
    int bits[2] = {0, 0};
    for (int k = 0; k < 6; ++k) {
        if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;
        const int c = (xs[k] == x1 ? 1 : 0) | (ys[k] == y1 ? 2 : 0);
        if (!corner[c])
            corner[c] = p[k];
        else if (corner[c]->u != p[k]->u || corner[c]->v != p[k]->v)
            return false;
        if (!SameColour(*p[k], *p[0])) return false;
        bits[k / 3] |= 1 << c;
    }
    // Each triangle has three corners and the two lack opposite ones: they meet along a
    // diagonal and cover the rectangle once.
    const int m0 = Missing(bits[0]), m1 = Missing(bits[1]);
    if (m0 < 0 || m1 < 0 || (m0 ^ m1) != 3) return false;
    // u along x only, v along y only.
    if (corner[0]->u != corner[2]->u || corner[1]->u != corner[3]->u ||
        corner[0]->v != corner[1]->v || corner[2]->v != corner[3]->v)
        return false;
    out = {x0, y0, x1, y1, corner[0], corner[3]};
    return true;
}

bool Covers(const SoftImage& img, const QuadRect& q, const SoftRaster::Box& clip,
            const SoftRaster::Box& area) {
    const bool textured = img.texels && img.width > 0 && img.height > 0;
    const RenderVertex& c = *q.topLeft;
    if (c.a != 255 || (textured && !img.opaque)) return false;  // alpha 255 keeps it opaque
    return clip.x0 <= area.x0 && clip.y0 <= area.y0 && clip.x1 >= area.x1 &&
           clip.y1 >= area.y1 && FirstCentreAfter(q.x0) <= area.x0 &&
           FirstCentreAfter(q.y0) <= area.y0 && LastCentreAtOrBefore(q.x1) >= area.x1 - 1 &&
           LastCentreAtOrBefore(q.y1) >= area.y1 - 1;
}

void Draw(const Frame& frame, const SoftImage& img, const QuadRect& q,
          const SoftRaster::Box& clip, const SoftRaster::Box& window) {
    const spans::Tint tint = setup::FlatTint(*q.topLeft);
    if (tint.f[3] == 0) return;
    const int px0 = int(std::max<int64_t>(FirstCentreAfter(q.x0), clip.x0));
    const int px1 = int(std::min<int64_t>(LastCentreAtOrBefore(q.x1), clip.x1 - 1));
    const int py0 = int(std::max<int64_t>(FirstCentreAfter(q.y0), std::max(clip.y0, window.y0)));
    const int py1 =
        int(std::min<int64_t>(LastCentreAtOrBefore(q.y1), std::min(clip.y1, window.y1) - 1));
    if (px0 > px1 || py0 > py1) return;
    // Rows span the rectangle under the clip; the window takes pixels [from, to) of them.
    const int count = px1 - px0 + 1;
    const int from = std::max(0, window.x0 - px0), to = std::min(count, window.x1 - px0);
    if (from >= to) return;
    uint32_t* dst = frame.pixels + size_t(py0) * size_t(frame.width) + size_t(px0);
    const bool textured = img.texels && img.width > 0 && img.height > 0;
    if (!textured) {
        const uint32_t solid = setup::SolidOf(tint);
        for (int y = py0; y <= py1; ++y, dst += frame.width)
            spans::BlendSolid(dst + from, to - from, solid);
        return;
    }
    // Texel coordinates at pixel centres, texel centres at whole numbers.
    const RenderVertex &a = *q.topLeft, &b = *q.bottomRight;
    const double ua = a.u * double(img.width) - 0.5, va = a.v * double(img.height) - 0.5;
    const double dudx = (b.u - a.u) * double(img.width) * kSub / double(q.x1 - q.x0);
    const double dvdy = (b.v - a.v) * double(img.height) * kSub / double(q.y1 - q.y0);
    auto at = [](double start, double step, int64_t edge, int pixel) {
        return start + double(int64_t(pixel) * kSub + kSub / 2 - edge) / kSub * step;
    };

    const spans::Source src{img.texels, img.coverage, img.width, img.height};
    const int64_t u = setup::Fixed(at(ua, dudx, q.x0, px0)), du = setup::Fixed(dudx);
    // Rows step from the rectangle's first row whatever rows are drawn, so bands agree.
    const int64_t firstRow = FirstCentreAfter(q.y0);
    const int64_t v0 = setup::Fixed(at(va, dvdy, q.y0, int(firstRow))), dv = setup::Fixed(dvdy);
    spans::Walk row{u, 0, du, 0};
    if (spans::SnapToUnit(row, count))  // every row steps one texel a pixel
        return spans::BlendUnitRows(dst + from, size_t(frame.width), py1 - py0 + 1, to - from, src,
                                    row.u + int64_t(from) * 0x10000, v0 + dv * (py0 - firstRow),
                                    dv, tint);
    spans::BlendScaledRows(dst + from, size_t(frame.width), py1 - py0 + 1, to - from, src,
                           u + du * from, du, v0 + dv * (py0 - firstRow), dv, tint);
}

}  // namespace stage::rects
