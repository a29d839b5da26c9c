#pragma once
// Internal to stage: the set-up the software rasterizer's triangle and rectangle paths
// share: vertex positions snapped to sub-pixels, texel coordinates in 16.16, the flat tint
// of a vertex colour.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "stage/render/render_backend.h"
#include "stage/render/soft_spans.h"

namespace stage::setup {

constexpr int kSub = 16;  // sub-pixel steps per pixel

// Rounded half away from zero, as llround does, without the library call.
inline int64_t RoundToInt(double t) {
    return int64_t(t < 0 ? t - 0.5 : t + 0.5);
}

inline int64_t Snap(float v) {
    v = std::clamp(v, -1.0e6f, 1.0e6f);
    return RoundToInt(double(v) * kSub);
}

// Texels to 16.16, rounded to nearest.
inline int64_t Fixed(double texels) {
    return RoundToInt(std::clamp(texels, -1.0e9, 1.0e9) * 65536.0);
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Channel k of a vertex colour premultiplied, as a factor 0..256.
inline double Premultiplied(const RenderVertex& v, int k) {
    const uint8_t c[4] = {v.r, v.g, v.b, v.a};
    return k == 3 ? v.a * 256.0 / 255.0 : c[k] * double(v.a) * 256.0 / (255.0 * 255.0);
}

inline spans::Tint FlatTint(const RenderVertex& v) {
    spans::Tint t;
    for (int k = 0; k < 4; ++k) t.f[k] = uint32_t(RoundToInt(Premultiplied(v, k)));
    return t;
}

// The premultiplied colour an untextured draw with a flat tint fills with.
inline uint32_t SolidOf(const spans::Tint& t) {
    return Pack(std::min(255u, t.f[0]), std::min(255u, t.f[1]), std::min(255u, t.f[2]),
                std::min(255u, t.f[3]));
}

}  // namespace stage::setup
