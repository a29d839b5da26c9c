#include "stage/render/soft_raster.h"

#include <algorithm>
#include <cmath>

#include "stage/render/svg_raster.h"

namespace stage {
namespace {

constexpr int kSub = 16;  // sub-pixel steps per pixel

int64_t Snap(float v) {
    v = std::clamp(v, -1.0e6f, 1.0e6f);
    return std::llround(double(v) * kSub);
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// a + (b - a) * w / 256 on all four channels at once.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    uint32_t ga =
        (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ga;
}

// Channels times f / 256 (f in 0..256).
inline uint32_t Scale(uint32_t c, uint32_t f) {
    uint32_t rb = (((c & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    uint32_t ga = (((c >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ga;
}

// Premultiplied source over premultiplied destination.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    return src + Scale(dst, 256 - (sa + (sa >> 7)));
}

// Channel-wise product with a premultiplied tint given as 0..256 factors.
inline uint32_t Tint(uint32_t c, const uint32_t t[4]) {
    return Pack(((c & 0xff) * t[0]) >> 8, (((c >> 8) & 0xff) * t[1]) >> 8,
                (((c >> 16) & 0xff) * t[2]) >> 8, ((c >> 24) * t[3]) >> 8);
}

inline uint32_t Bilinear(const SoftImage& img, float tx, float ty) {
    // tx, ty are texel coordinates of the sample with texel centres at whole numbers.
    // Fixed point 24.8 from a positive offset: truncation is then floor (no libm call).
    tx = std::min(std::max(tx, -4095.0f), 8.0e6f);
    ty = std::min(std::max(ty, -4095.0f), 8.0e6f);
    int fx = int((tx + 4096.0f) * 256.0f) - 4096 * 256,
        fy = int((ty + 4096.0f) * 256.0f) - 4096 * 256;
    int x0 = fx >> 8, y0 = fy >> 8;
    uint32_t wx = uint32_t(fx & 255), wy = uint32_t(fy & 255);
    int x1 = x0 + 1, y1 = y0 + 1;
    const int w = img.width, h = img.height;
    x0 = x0 < 0 ? 0 : x0 >= w ? w - 1 : x0;
    x1 = x1 < 0 ? 0 : x1 >= w ? w - 1 : x1;
    y0 = y0 < 0 ? 0 : y0 >= h ? h - 1 : y0;
    y1 = y1 < 0 ? 0 : y1 >= h ? h - 1 : y1;
    const uint32_t* r0 = img.texels + size_t(y0) * w;
    const uint32_t* r1 = img.texels + size_t(y1) * w;
    return Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
}

// Smallest x >= 0 with w + step * x >= 0 (step > 0).
int64_t FirstInside(int64_t w, int64_t step) {
    return w >= 0 ? 0 : (-w + step - 1) / step;
}
// Largest x with w + step * x >= 0 (step < 0); negative when none.
int64_t LastInside(int64_t w, int64_t step) {
    return w < 0 ? -1 : w / -step;
}

}  // namespace

void SoftRaster::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * height_, 0);
    SetClip(nullptr);
}

void SoftRaster::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t pm = Pack((r * a + 127) / 255, (g * a + 127) / 255, (b * a + 127) / 255, a);
    std::fill(pixels_.begin(), pixels_.end(), pm);
}

void SoftRaster::SetClip(const PixelRect* clip) {
    clipX0_ = 0;
    clipY0_ = 0;
    clipX1_ = width_;
    clipY1_ = height_;
    if (!clip) return;
    clipX0_ = std::clamp(clip->x, 0, width_);
    clipY0_ = std::clamp(clip->y, 0, height_);
    clipX1_ = std::clamp(clip->x + clip->width, clipX0_, width_);
    clipY1_ = std::clamp(clip->y + clip->height, clipY0_, height_);
}

void SoftRaster::DrawTriangles(const SoftImage& image, const RenderVertex* v, const int* indices,
                               int indexCount) {
    for (int i = 0; i + 2 < indexCount; i += 3)
        DrawTriangle(image, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
}

void SoftRaster::DrawTriangle(const SoftImage& img, const RenderVertex& va, const RenderVertex& vb0,
                              const RenderVertex& vc0) {
    const RenderVertex* vb = &vb0;
    const RenderVertex* vc = &vc0;
    int64_t ax = Snap(va.x), ay = Snap(va.y);
    int64_t bx = Snap(vb->x), by = Snap(vb->y);
    int64_t cx = Snap(vc->x), cy = Snap(vc->y);
    int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {
        std::swap(vb, vc);
        std::swap(bx, cx);
        std::swap(by, cy);
        area = -area;
    }
    int minX = int(std::floor(double(std::min({ax, bx, cx})) / kSub));
    int maxX = int(std::ceil(double(std::max({ax, bx, cx})) / kSub));
    int minY = int(std::floor(double(std::min({ay, by, cy})) / kSub));
    int maxY = int(std::ceil(double(std::max({ay, by, cy})) / kSub));
    minX = std::max(minX, clipX0_);
    minY = std::max(minY, clipY0_);
    maxX = std::min(maxX, clipX1_ - 1);
    maxY = std::min(maxY, clipY1_ - 1);
    if (minX > maxX || minY > maxY) return;

    // Edge P->Q, positive inside. A point exactly on an edge belongs to the triangle on one
    // side only, chosen by the edge's direction, so shared edges are drawn once.
    struct E {
        int64_t px, py, dx, dy, bias;
    };
    auto make = [](int64_t px, int64_t py, int64_t qx, int64_t qy) {
        int64_t dx = qx - px, dy = qy - py;
        bool owns = dy > 0 || (dy == 0 && dx < 0);
        return E{px, py, dx, dy, owns ? 0 : -1};
    };
    const E edges[3] = {make(bx, by, cx, cy), make(cx, cy, ax, ay), make(ax, ay, bx, by)};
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
        plane(va.u * tw - 0.5, vb->u * tw - 0.5, vc->u * tw - 0.5, u0, udx, udy);
        plane(va.v * th - 0.5, vb->v * th - 0.5, vc->v * th - 0.5, v0, vdx, vdy);
    }
    const bool flat = va.r == vb->r && va.r == vc->r && va.g == vb->g && va.g == vc->g &&
                      va.b == vb->b && va.b == vc->b && va.a == vb->a && va.a == vc->a;
    double col[4][3];  // premultiplied tint planes (0..256) when the colours vary
    uint32_t tint[4] = {256, 256, 256, 256};  // premultiplied tint factors when flat
    auto pm = [](const RenderVertex& v, int k) {
        const uint8_t c[4] = {v.r, v.g, v.b, v.a};
        return k == 3 ? v.a * 256.0 / 255.0 : c[k] * double(v.a) * 256.0 / (255.0 * 255.0);
    };
    if (flat) {
        for (int k = 0; k < 4; ++k) tint[k] = uint32_t(std::lround(pm(va, k)));
        if (tint[3] == 0) return;
    } else {
        for (int k = 0; k < 4; ++k)
            plane(pm(va, k), pm(*vb, k), pm(*vc, k), col[k][0], col[k][1], col[k][2]);
    }
    const bool white = flat && tint[0] == 256 && tint[1] == 256 && tint[2] == 256 && tint[3] == 256;
    const uint32_t solid = flat ? Pack(std::min(255u, tint[0]), std::min(255u, tint[1]),
                                       std::min(255u, tint[2]), std::min(255u, tint[3]))
                                : 0;

    for (int y = minY; y <= maxY; ++y) {
        // The span of this row inside all three edges.
        int64_t lo = 0, hi = maxX - minX;
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            if (stepX[i] > 0)
                lo = std::max(lo, FirstInside(row[i], stepX[i]));
            else if (stepX[i] < 0)
                hi = std::min(hi, LastInside(row[i], stepX[i]));
            else if (row[i] < 0)
                hi = -1;
        }
        for (int i = 0; i < 3; ++i) row[i] += stepY[i];
        if (lo > hi) continue;
        const int dy = y - minY;
        uint32_t* dst = &pixels_[size_t(y) * width_ + size_t(minX + lo)];
        const int count = int(hi - lo + 1);
        const double fx = double(lo);
        if (!textured && flat) {
            for (int i = 0; i < count; ++i) dst[i] = Over(solid, dst[i]);
            continue;
        }
        float tx = float(u0 + udx * fx + udy * dy), ty = float(v0 + vdx * fx + vdy * dy);
        const float stx = float(udx), sty = float(vdx);
        if (flat) {
            for (int i = 0; i < count; ++i, tx += stx, ty += sty) {
                uint32_t c = Bilinear(img, tx, ty);
                if ((c >> 24) == 0) continue;
                dst[i] = Over(white ? c : Tint(c, tint), dst[i]);
            }
            continue;
        }
        double t[4], tdx[4];
        for (int k = 0; k < 4; ++k) {
            t[k] = col[k][0] + col[k][1] * fx + col[k][2] * dy;
            tdx[k] = col[k][1];
        }
        for (int i = 0; i < count; ++i, tx += stx, ty += sty) {
            uint32_t f[4];
            for (int k = 0; k < 4; ++k) f[k] = uint32_t(std::clamp(t[k] + tdx[k] * i, 0.0, 256.0));
            uint32_t c = textured ? Tint(Bilinear(img, tx, ty), f)
                                  : Pack(std::min(255u, f[0]), std::min(255u, f[1]),
                                         std::min(255u, f[2]), std::min(255u, f[3]));
            if ((c >> 24) == 0) continue;
            dst[i] = Over(c, dst[i]);
        }
    }
}

void SoftRaster::Pixel(int x, int y, uint8_t out[4]) const {
    uint32_t p = pixels_[size_t(y) * width_ + x];
    uint32_t a = p >> 24;
    for (int k = 0; k < 3; ++k) {
        uint32_t c = (p >> (8 * k)) & 0xff;
        out[k] = a ? uint8_t(std::min(255u, (c * 255 + a / 2) / a)) : 0;
    }
    out[3] = uint8_t(a);
}

void SoftRaster::CopyTo(RasterImage& out) const {
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Pixel(x, y, &out.rgba[(size_t(y) * width_ + x) * 4]);
}

void SoftRaster::Premultiply(const std::vector<uint8_t>& straight, std::vector<uint32_t>& out) {
    out.resize(straight.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &straight[i * 4];
        uint32_t a = p[3];
        out[i] = Pack((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
    }
}

}  // namespace stage
