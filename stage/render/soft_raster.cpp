/*
 * Rasterizes indexed triangles into a frame of premultiplied 32-bit pixels and converts that frame
 * to straight RGBA when it is read. Resize must come first, as it sizes the frame and opens the
 * clip that later draws start from. The draw entry points narrow down to one routine taking a clip
 * and a window, which sends pairs of triangles that form a rectangle to the rectangle path and
 * sets up the others one by one. A triangle becomes three integer edge functions and a set of
 * attribute planes, then one span of pixels a row. Setup depends on the clip but not on the
 * window, so a frame drawn in pieces matches one drawn whole.
 */
#include "stage/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "stage/render/soft_rect.h"
#include "stage/render/soft_setup.h"
#include "stage/render/soft_spans.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

using setup::Fixed;
using setup::kSub;
using setup::Pack;
using setup::RoundToInt;
using setup::Snap;

// Straight colour channels of premultiplied ones: [alpha][channel], rounded to nearest.
struct Unpremultiplied {
    uint8_t value[256][256];
    Unpremultiplied() {
        // With a = 128 and c = 64 this gives (16320 + 64) / 128 = 128. The minimum holds channels
        // larger than their alpha at 255, and alpha 0 maps to 0 instead of dividing by it.
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c)
                value[a][c] = a ? uint8_t(std::min(255u, (c * 255 + a / 2) / a)) : 0;
    }
};
const Unpremultiplied& Straight() {
    // Built on first use; C++ makes that initialization run once even when several row bands reach
    // it together.
    static const Unpremultiplied table;
    return table;
}

void Unpremultiply(uint32_t p, uint8_t out[4]) {
    const uint8_t* row = Straight().value[p >> 24];
    out[0] = row[p & 0xff];
    out[1] = row[(p >> 8) & 0xff];
    out[2] = row[(p >> 16) & 0xff];
    out[3] = uint8_t(p >> 24);
}

// Smallest x >= 0 with w + step * x >= 0 (step > 0).
int64_t FirstInside(int64_t w, int64_t step) {
    // For w = -10 and step = 4 the floor is -3, so x = 3: -10 + 12 is inside while x = 2 still
    // gives -2.
    return w >= 0 ? 0 : -spans::FloorDiv(w, step);
}
// Largest x with w + step * x >= 0 (step < 0); negative when none.
int64_t LastInside(int64_t w, int64_t step) {
    // For w = 10 and step = -4 this is floor(10 / 4) = 2, since x = 3 would give -2.
    return w < 0 ? -1 : spans::FloorDiv(w, -step);
}

}  // namespace

void SoftRaster::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Every pixel becomes transparent black, and the clip is reset because the old box may reach
    // past the new frame.
    pixels_.assign(size_t(width_) * height_, 0);
    SetClip(nullptr);
}

void SoftRaster::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Clear(r, g, b, a, {0, 0, width_, height_});
}

void SoftRaster::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Box& area) {
    // The colour is premultiplied with rounding to nearest: r = 100 at a = 128 stores (12800 +
    // 127) / 255 = 50. Pixels are overwritten, not blended, and the clip set by SetClip plays no
    // part.
    uint32_t pm = Pack((r * a + 127) / 255, (g * a + 127) / 255, (b * a + 127) / 255, a);
    const int x0 = std::max(area.x0, 0), x1 = std::min(area.x1, width_);
    // An area without columns must stop here, as the fill below would index with its left edge.
    if (x0 >= x1) return;
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, height_); ++y)
        std::fill_n(&pixels_[size_t(y) * width_ + size_t(x0)], x1 - x0, pm);
}

void SoftRaster::SetClip(const PixelRect* clip) {
    clip_ = {0, 0, width_, height_};
    if (!clip) return;
    clip_.x0 = std::clamp(clip->x, 0, width_);
    clip_.y0 = std::clamp(clip->y, 0, height_);
    // Clamping from the start already found keeps the box from inverting. In a frame 100 wide, x =
    // -10 with width 30 gives [0, 20), and x = 150 gives the empty [100, 100).
    clip_.x1 = std::clamp(clip->x + clip->width, clip_.x0, width_);
    clip_.y1 = std::clamp(clip->y + clip->height, clip_.y0, height_);
}

void SoftRaster::DrawTriangles(const SoftImage& image, const RenderVertex* v, const int* indices,
                               int indexCount) {
    DrawTriangleRows(image, v, indices, indexCount, clip_, clip_.y0, clip_.y1);
}

void SoftRaster::DrawTriangleRows(const SoftImage& image, const RenderVertex* v, const int* indices,
                                  int indexCount, const Box& clip, int rowBegin, int rowEnd) {
    DrawTrianglesIn(image, v, indices, indexCount, clip, {0, rowBegin, width_, rowEnd});
}

// `clip` has to lie within the frame, because pixels are addressed from it without another bounds
// check.
void SoftRaster::DrawTrianglesIn(const SoftImage& image, const RenderVertex* v, const int* indices,
                                 int indexCount, const Box& clip, const Box& area) {
    const rects::Frame frame{pixels_.data(), width_};
    // A rectangle uses up six indices. When no rectangle is found only three are consumed, so the
    // second triangle can still pair with the one after it. One or two leftover indices are
    // ignored.
    for (int i = 0; i + 2 < indexCount;) {
        rects::QuadRect rect;
        if (i + 5 < indexCount && rects::Find(v, indices + i, rect)) {
            rects::Draw(frame, image, rect, clip, area);
            i += 6;
            continue;
        }
        DrawTriangle(image, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], clip, area);
        i += 3;
    }
}

void SoftRaster::DrawTriangle(const SoftImage& img, const RenderVertex& va, const RenderVertex& vb0,
                              const RenderVertex& vc0, const Box& clip, const Box& window) {
    // Held by pointer so that reversing the winding can exchange the attributes together with the
    // positions.
    const RenderVertex* vb = &vb0;
    const RenderVertex* vc = &vc0;
    int64_t ax = Snap(va.x), ay = Snap(va.y);
    int64_t bx = Snap(vb->x), by = Snap(vb->y);
    int64_t cx = Snap(vc->x), cy = Snap(vc->y);
    // Twice the signed area in squared sub-pixels. Its sign gives the winding, and zero means
    // there is nothing to fill or divide by.
    int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {
        std::swap(vb, vc);
        std::swap(bx, cx);
        std::swap(by, cy);
        area = -area;
    }
    // The box is rounded outwards and its ends are inclusive; the edge tests later drop pixels
    // whose centres are outside.
    int minX = int(std::floor(double(std::min({ax, bx, cx})) / kSub));
    int maxX = int(std::ceil(double(std::max({ax, bx, cx})) / kSub));
    int minY = int(std::floor(double(std::min({ay, by, cy})) / kSub));
    int maxY = int(std::ceil(double(std::max({ay, by, cy})) / kSub));
    minX = std::max(minX, clip.x0);
    minY = std::max(minY, clip.y0);
    maxX = std::min(maxX, clip.x1 - 1);
    maxY = std::min(maxY, clip.y1 - 1);
    // Pixels outside `window` are skipped; everything is set up from (minX, minY) as for the
    // whole triangle, so the drawn pixels get the same bits.
    const int firstRow = std::max(minY, window.y0), lastRow = std::min(maxY, window.y1 - 1);
    if (minX > maxX || firstRow > lastRow ||
        std::max(minX, window.x0) > std::min(maxX, window.x1 - 1))
        return;
    // The window's columns counted from minX, both ends inclusive, to compare directly with span
    // ends.
    const int64_t windowLo = int64_t(window.x0) - minX, windowHi = int64_t(window.x1) - 1 - minX;

    // Edge P->Q, positive inside. A point exactly on an edge belongs to the triangle on one
    // side only, chosen by the edge's direction, so shared edges are drawn once.
    struct E {
        int64_t px, py, dx, dy, bias;
    };
    auto make = [](int64_t px, int64_t py, int64_t qx, int64_t qy) {
        int64_t dx = qx - px, dy = qy - py;
        // With y downwards and the winding made positive, these are the right and bottom edges.
        // Values are integers, so a bias of -1 turns the common test `>= 0` into `> 0` for the
        // other edges.
        bool owns = dy > 0 || (dy == 0 && dx < 0);
        return E{px, py, dx, dy, owns ? 0 : -1};
    };
    // Edge i lies opposite vertex i, so its unbiased value divided by the area is that vertex's
    // weight. The plane setup relies on this order.
    const E edges[3] = {make(bx, by, cx, cy), make(cx, cy, ax, ay), make(ax, ay, bx, by)};
    // Edges are evaluated at the centre of pixel (minX, minY).
    const int64_t sx = int64_t(minX) * kSub + kSub / 2, sy = int64_t(minY) * kSub + kSub / 2;
    int64_t row[3], stepX[3], stepY[3];
    for (int i = 0; i < 3; ++i) {
        const E& e = edges[i];
        row[i] = e.dx * (sy - e.py) - e.dy * (sx - e.px) + e.bias;
        stepX[i] = -e.dy * kSub;
        stepY[i] = e.dx * kSub;
    }

    // Attributes are planes over the pixel grid: value at (minX, minY) and steps.
    const double inv = 1.0 / double(area);
    auto plane = [&](double a, double b, double c, double& at, double& dx, double& dy) {
        // The bias is taken off again because it decides ownership only and would shift the
        // weights. This reads `row` while it still stands at minY, so all planes must be made
        // before the rows advance to firstRow.
        double wa = double(row[0] - edges[0].bias), wb = double(row[1] - edges[1].bias);
        double wc = double(row[2] - edges[2].bias);
        at = (a * wa + b * wb + c * wc) * inv;
        dx = (a * double(stepX[0]) + b * double(stepX[1]) + c * double(stepX[2])) * inv;
        dy = (a * double(stepY[0]) + b * double(stepY[1]) + c * double(stepY[2])) * inv;
    };
    const bool textured = img.texels && img.width > 0 && img.height > 0;
    double u0 = 0, udx = 0, udy = 0, v0 = 0, vdx = 0, vdy = 0;
    if (textured) {
        const double tw = img.width, th = img.height;
        // Subtracting a half puts texel centres at whole numbers: in a texture 8 wide, u = 0.5
        // becomes 3.5, midway between texels 3 and 4.
        plane(va.u * tw - 0.5, vb->u * tw - 0.5, vc->u * tw - 0.5, u0, udx, udy);
        plane(va.v * th - 0.5, vb->v * th - 0.5, vc->v * th - 0.5, v0, vdx, vdy);
    }
    const bool flat = va.r == vb->r && va.r == vc->r && va.g == vb->g && va.g == vc->g &&
                      va.b == vb->b && va.b == vc->b && va.a == vb->a && va.a == vc->a;
    double col[4][3];  // premultiplied tint planes (0..256) when the colours vary
    spans::Tint tint;  // premultiplied tint factors when flat
    if (flat) {
        tint = setup::FlatTint(va);
        if (tint.f[3] == 0) return;
    } else {
        // Colours are premultiplied before they are interpolated, so a clear vertex adds no colour
        // of its own.
        for (int k = 0; k < 4; ++k)
            plane(setup::Premultiplied(va, k), setup::Premultiplied(*vb, k),
                  setup::Premultiplied(*vc, k), col[k][0], col[k][1], col[k][2]);
    }
    const uint32_t solid = flat ? setup::SolidOf(tint) : 0;
    const spans::Source src{img.texels, img.coverage, img.width, img.height};

    // Moves the edges from the triangle's first row to the first one drawn; the planes stay
    // anchored at minY.
    for (int i = 0; i < 3; ++i) row[i] += stepY[i] * (firstRow - minY);
    // An edge that is the same on every row (a vertical one) bounds every span alike.
    int64_t rowLo = 0, rowHi = maxX - minX;
    int moving[3], movingCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (stepY[i] != 0) {
            moving[movingCount++] = i;
        } else if (stepX[i] > 0) {
            rowLo = std::max(rowLo, FirstInside(row[i], stepX[i]));
        } else if (stepX[i] < 0) {
            rowHi = std::min(rowHi, LastInside(row[i], stepX[i]));
        } else if (row[i] < 0) {
            return;
        }
    }
    // The other edges bound a row at floor(row / |stepX|), walked down the rows exactly:
    // quotient and remainder step by those of stepY.
    struct Walker {
        int64_t q, r, d, sq, sr;
        bool low;  // bounds the span's start (else its end)
    } walkers[3];
    int walking = 0;
    for (int k = 0; k < movingCount; ++k) {
        const int i = moving[k];
        if (stepX[i] == 0) {
            if (row[i] < 0 && stepY[i] < 0) return;  // never inside below this row either
            continue;
        }
        Walker& w = walkers[walking++];
        w.d = std::abs(stepX[i]);
        // The remainder stays in [0, d), and so does that of the step, so one carry a row is
        // enough. With d = 4, row = -10 and stepY = 6, (q, r) goes from (-3, 2) to (-1, 0), which
        // is floor(-4 / 4).
        w.q = spans::FloorDiv(row[i], w.d);
        w.r = row[i] - w.q * w.d;
        w.sq = spans::FloorDiv(stepY[i], w.d);
        w.sr = stepY[i] - w.sq * w.d;
        w.low = stepX[i] > 0;
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        // The span of this row inside all three edges.
        int64_t lo = rowLo, hi = rowHi;
        for (int k = 0; k < movingCount; ++k) {
            const int i = moving[k];
            // lo never falls below 0, so an end of -1 empties the row.
            if (stepX[i] == 0 && row[i] < 0) hi = -1;  // a horizontal edge not yet reached
        }
        for (int k = 0; k < walking; ++k) {
            Walker& w = walkers[k];
            if (w.low)
                lo = std::max(lo, -w.q);
            else
                hi = std::min(hi, w.q);
            // Stepped after the bound is read and before any skip of the row, so empty rows move
            // the walkers down too.
            w.q += w.sq;
            w.r += w.sr;
            if (w.r >= w.d) {
                w.r -= w.d;
                ++w.q;
            }
        }
        for (int i = 0; i < 3; ++i) row[i] += stepY[i];
        // The part of the span inside the window: pixels [from, to) of it.
        const int from = int(std::max<int64_t>(0, windowLo - lo));
        const int to = int(std::min(hi, windowHi) - lo + 1);
        if (lo > hi || from >= to) continue;
        const int dy = y - minY;
        uint32_t* dst = &pixels_[size_t(y) * width_ + size_t(minX + lo)];
        // The length of the whole span, window or not; the blend gets it along with the part to
        // draw.
        const int count = int(hi - lo + 1);
        // Attributes are evaluated at the span's own start rather than at the window's edge, so
        // that rounding does not depend on the window.
        const double fx = double(lo);
        if (!textured && flat) {
            spans::BlendSolid(dst + from, to - from, solid);
            continue;
        }
        const spans::Walk walk{Fixed(u0 + udx * fx + udy * dy), Fixed(v0 + vdx * fx + vdy * dy),
                               Fixed(udx), Fixed(vdx)};
        if (flat) {
            spans::BlendSpan(dst, count, src, walk, tint, from, to);
            continue;
        }
        double t[4], tdx[4];
        for (int k = 0; k < 4; ++k) {
            t[k] = col[k][0] + col[k][1] * fx + col[k][2] * dy;
            tdx[k] = col[k][1];
        }
        // Integer steps, so jumping ahead by `from` lands exactly where stepping pixel by pixel
        // would.
        spans::Walk at{walk.u + walk.du * from, walk.v + walk.dv * from, walk.du, walk.dv};
        for (int i = from; i < to; ++i, at.u += at.du, at.v += at.dv) {
            spans::Tint f;
            // Computed from the index instead of accumulated, which keeps a pixel's tint the same
            // wherever the loop begins. The clamp catches rounding that leaves the 0 to 256 range.
            for (int k = 0; k < 4; ++k)
                f.f[k] = uint32_t(std::clamp(t[k] + tdx[k] * i, 0.0, 256.0));
            uint32_t c = textured ? spans::Tinted(spans::SampleClamped(src, at.u, at.v), f)
                                  : setup::SolidOf(f);
            if ((c >> 24) == 0) continue;
            dst[i] = spans::Over(c, dst[i]);
        }
    }
}

// x and y must be inside the frame, as they index it directly.
void SoftRaster::Pixel(int x, int y, uint8_t out[4]) const {
    Unpremultiply(pixels_[size_t(y) * width_ + x], out);
}

void SoftRaster::CopyTo(RasterImage& out, const PartRunner& run) const {
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels_.size() * 4);  // nothing to do for a buffer of this size
    const size_t w = size_t(width_);
    // The buffer has its final size before the bands start, and each band writes its own rows, so
    // they can share it without locking.
    ForRowBands(height_, run, [&](int y0, int y1) {
        const uint32_t* src = pixels_.data() + size_t(y0) * w;
        const uint32_t* end = pixels_.data() + size_t(y1) * w;
        uint8_t* dst = out.rgba.data() + size_t(y0) * w * 4;
        for (; src != end; ++src, dst += 4) {
            const uint32_t p = *src;
            // At alpha 255 the table would return each channel unchanged, and red in the low byte
            // already gives R, G, B, A order in little-endian memory.
            if ((p >> 24) == 255)  // opaque: the bytes as they are
                std::memcpy(dst, &p, 4);
            else
                Unpremultiply(p, dst);
        }
    });
}

}  // namespace stage
