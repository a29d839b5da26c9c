#pragma once
// Random premultiplied textures and frames for the software rasterizer's tests, and a
// comparison of two views drawn alike.
#include <random>
#include <vector>

#include "stage/render/soft_raster.h"
#include "stage/render/soft_spans.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"

namespace stage::testing {

// Premultiplied random texels (channels never above alpha); `mask` makes r = g = b = a.
inline SoftTexture RandomTexture(int w, int h, bool mask, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> straight(size_t(w) * h * 4);
    for (size_t i = 0; i < straight.size(); i += 4) {
        uint8_t a = uint8_t(rng() % 4 == 0 ? 255 : rng() % 256);
        for (int k = 0; k < 3; ++k) straight[i + k] = mask ? 255 : uint8_t(rng());
        straight[i + 3] = a;
    }
    SoftTexture t;
    t.Load(straight, w, h);
    return t;
}

// Texels in columns [x0, x1) of every row made opaque (coverage too, for a mask).
inline void MakeOpaque(SoftTexture& t, int x0, int x1) {
    for (int y = 0; y < t.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(y) * size_t(t.width) + size_t(x);
            if (t.coverage.empty()) {
                t.texels[i] |= 0xff000000u;
            } else {
                t.texels[i] = 0xffffffffu;
                t.coverage[i] = 255;
            }
        }
}

inline std::vector<uint32_t> RandomFrame(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> out(static_cast<size_t>(n));
    for (auto& p : out) {
        uint32_t a = rng() % 256, c = a * 0x010101u;  // premultiplied grey of alpha a
        p = (a << 24) | (c & (rng() | 0xff000000u) & 0x00ffffffu);
    }
    return out;
}

inline spans::Source SourceOf(const SoftTexture& t, bool useCoverage = true) {
    return {t.texels.data(), useCoverage && !t.coverage.empty() ? t.coverage.data() : nullptr,
            t.width, t.height};
}

inline spans::Tint TintOf(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    spans::Tint t;
    t.f[0] = r;
    t.f[1] = g;
    t.f[2] = b;
    t.f[3] = a;
    return t;
}

// Whether two views give the same bits drawing one quad on black frames of w x h.
inline bool DrawnAlike(const SoftImage& a, const SoftImage& b,
                       const std::vector<RenderVertex>& quad, const int* idx, int w, int h) {
    RasterImage out[2];
    const SoftImage* views[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        SoftRaster r;
        r.Resize(w, h);
        r.Clear(0, 0, 0, 255);
        r.DrawTriangles(*views[i], quad.data(), idx, 6);
        r.CopyTo(out[i]);
    }
    return out[0].rgba == out[1].rgba;
}

}  // namespace stage::testing
