#pragma once
// Internal to stage: the span kernels of the software rasterizer. Each blends one row of
// pixels (premultiplied RGBA words, R in the low byte) with a premultiplied source over
// the destination. SSE2 where the compiler has it, plain C++ otherwise; both give the same
// bits.
//
// Texture coordinates are 16.16 fixed point in texels, texel centres at whole numbers.
// The "Inside" kernels read without clamping: the caller keeps every sample's 2x2
// neighbourhood inside the image (SpanInterior finds that part of a span).
#include <cstdint>

namespace stage::spans {

// Per-channel factors 0..256 of a premultiplied tint.
struct Tint {
    uint32_t f[4] = {256, 256, 256, 256};
    bool White() const { return f[0] == 256 && f[1] == 256 && f[2] == 256 && f[3] == 256; }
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
// Bilinear samples along the walk, all inside the source.
void BlendInside(uint32_t* dst, int count, const Source& src, Walk w, const Tint& tint);
// Bilinear samples along the walk with the edge texels repeated outside the source.
void BlendClamped(uint32_t* dst, int count, const Source& src, Walk w, const Tint& tint);

// The filter weight 0..255 of a 16.16 coordinate.
inline uint32_t WeightOf(int64_t c) {
    return uint32_t(c >> 8) & 255;
}

// [first, last] of i in [0, count) with lo <= start + step * i < hi (first > last when none).
void IndexRange(int64_t start, int64_t step, int64_t lo, int64_t hi, int count, int& first,
                int& last);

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
