#pragma once
// Internal to stage: the span kernels of the software rasterizer. Each blends one row of
// pixels (premultiplied RGBA words, R in the low byte) with a premultiplied source over
// the destination. SSE2 where the compiler has it, plain C++ otherwise; both give the same
// bits.
//
// Texture coordinates are 16.16 fixed point in texels, texel centres at whole numbers.
// The "Inside" kernels read without clamping: the caller keeps every sample's 2x2
// neighbourhood inside the image (SpanInterior finds that part of a span).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace stage::spans {

// Per-channel factors 0..256 of a premultiplied tint.
struct Tint {
    uint32_t f[4] = {256, 256, 256, 256};
    bool White() const { return f[0] == 256 && f[1] == 256 && f[2] == 256 && f[3] == 256; }
    // Alpha stays as it is.
    bool KeepsAlpha() const { return f[3] == 256; }
    // Only alpha is scaled (r, g, b factors equal the alpha factor): one multiply.
    bool Uniform() const { return f[0] == f[3] && f[1] == f[3] && f[2] == f[3]; }
};

// An image to sample: premultiplied texels and, for masks (every texel r = g = b = a, as
// glyphs are), their coverage bytes.
struct Source {
    const uint32_t* texels = nullptr;
    const uint8_t* coverage = nullptr;  // null unless a mask
    int width = 0, height = 0;
};

// A sampling walk: start and step per pixel, 16.16 texels.
struct Walk {
    int64_t u = 0, v = 0, du = 0, dv = 0;
};

// One row of a flat-tinted textured draw: steps a hair off one texel go through
// BlendUnitRow, the rest filter along the walk (BlendInside where the samples'
// neighbourhoods are inside, BlendClamped beside). Only pixels [from, to) of the span are
// written, with the bits the whole span gives them.
void BlendSpan(uint32_t* dst, int count, const Source& src, Walk w, const Tint& tint, int from,
               int to);

// The part [first, last] of a span of `count` samples whose bilinear neighbourhoods lie
// inside the source (first > last when none). With `exact` (weights known to be zero)
// the neighbourhood is the one texel.
void SpanInterior(const Walk& w, int count, const Source& src, bool exact, int& first, int& last);

// `src` over `count` pixels.
void BlendSolid(uint32_t* dst, int count, uint32_t src);
// Texels 1:1 (no filtering), tinted.
void BlendCopy(uint32_t* dst, const uint32_t* texels, int count, const Tint& tint);
// Coverage bytes 1:1 times the tint.
void BlendMaskCopy(uint32_t* dst, const uint8_t* coverage, int count, const Tint& tint);
// Bilinear samples one texel apart along a row, all with the weights (wx, wy) 0..255:
// texels x + i and x + i + 1 of rows `top` and `bottom` (rows of the source; the same row
// where its edge repeats), for i in [0, count).
void BlendUnitStep(uint32_t* dst, int count, const Source& src, int x, int top, int bottom,
                   uint32_t wx, uint32_t wy, const Tint& tint);
// Bilinear samples one texel apart along a row from (u, v) (du = 1, dv = 0), with the edge
// texels repeated outside the source: the part inside through the fixed-weight kernel (or
// the copy when the weights are zero), the parts beside the image as their edge colour.
void BlendUnitRow(uint32_t* dst, int count, const Source& src, int64_t u, int64_t v,
                  const Tint& tint);
// `rows` rows of BlendUnitRow, `stride` pixels apart, the row r at v + dv * r moved onto
// the texel centre it is a hair off (as BlendSpan moves it).
void BlendUnitRows(uint32_t* dst, size_t stride, int rows, int count, const Source& src,
                   int64_t u, int64_t v, int64_t dv, const Tint& tint);
// Bilinear samples along the walk, all inside the source.
void BlendInside(uint32_t* dst, int count, const Source& src, Walk w, const Tint& tint);
// Bilinear samples along the walk with the edge texels repeated outside the source.
void BlendClamped(uint32_t* dst, int count, const Source& src, Walk w, const Tint& tint);

// The filter weight 0..255 of a 16.16 coordinate.
inline uint32_t WeightOf(int64_t c) {
    return uint32_t(c >> 8) & 255;
}

// A 16.16 coordinate within 1/1024 texel of a texel centre moved onto it.
inline void SnapToCentre(int64_t& c) {
    const int64_t f = c & 0xffff;
    c += f < 64 ? -f : f > 0x10000 - 64 ? 0x10000 - f : 0;
}

// Steps a hair off one texel count as one texel, samples a hair off the texel centres as
// on them: art drawn at its own resolution copies or filters with fixed weights (at most
// half a texel of drift over `count` samples). True when the walk is then one texel a step.
inline bool SnapToUnit(Walk& w, int count) {
    if (std::abs(w.du - 0x10000) * count <= 0x8000 && std::abs(w.dv) * count <= 0x8000) {
        w.du = 0x10000;
        w.dv = 0;
    }
    if (w.du != 0x10000 || w.dv != 0) return false;
    SnapToCentre(w.u);
    SnapToCentre(w.v);
    return true;
}

// floor(n / d) for d > 0, without a 64-bit division (exact for |n|, d < 2^52).
inline int64_t FloorDiv(int64_t n, int64_t d) {
    int64_t q = int64_t(double(n) / double(d));
    while (q * d > n) --q;
    while ((q + 1) * d <= n) ++q;
    return q;
}

// Premultiplied bilinear sample with the edge texels repeated (texel centres at whole
// numbers, coordinates 16.16).
uint32_t SampleClamped(const Source& src, int64_t u, int64_t v);
// Channel-wise product with a tint.
uint32_t Tinted(uint32_t c, const Tint& tint);
// Premultiplied source over premultiplied destination.
uint32_t Over(uint32_t src, uint32_t dst);

}  // namespace stage::spans
