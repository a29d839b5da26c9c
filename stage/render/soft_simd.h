#pragma once
// Internal to stage: the SSE2 pieces the software rasterizer's span kernels share: pixels as
// 16-bit lanes, blending over the destination, tints, the bilinear filter's lerps.
#if defined(__SSE2__) && !defined(WANDLIGHT_NO_SIMD)
#include <emmintrin.h>
#define STAGE_SPANS_SSE2 1
#endif

#if defined(__GNUC__)
#define STAGE_SPANS_INLINE __attribute__((always_inline))
#else
#define STAGE_SPANS_INLINE
#endif

#include <cstdint>

#include "stage/render/soft_spans.h"

#ifdef STAGE_SPANS_SSE2
namespace stage::spans::simd {

// Two premultiplied pixels as 8 lanes of 16 bits blended over two destination pixels.
inline __m128i Over2(__m128i src, __m128i dst) {
    __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    __m128i f = _mm_sub_epi16(_mm_set1_epi16(256), _mm_add_epi16(sa, _mm_srli_epi16(sa, 7)));
    return _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(dst, f), 8));
}

// Every one of the 4 pixels has alpha 255.
inline bool Opaque4(__m128i c) {
    const __m128i ones = _mm_cmpeq_epi8(c, c);
    return (_mm_movemask_epi8(_mm_cmpeq_epi8(c, ones)) & 0x8888) == 0x8888;
}

// src (4 pixels as two 8-lane halves) over 4 destination pixels in memory: the result.
// With `mayCover` (the tint keeps alpha), opaque sources are the result as they are.
inline __m128i Over4Value(const uint32_t* d, __m128i lo, __m128i hi, bool mayCover) {
    if (mayCover) {
        const __m128i src = _mm_packus_epi16(lo, hi);
        if (Opaque4(src)) return src;
    }
    const __m128i z = _mm_setzero_si128();
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i a = Over2(lo, _mm_unpacklo_epi8(dst, z));
    __m128i b = Over2(hi, _mm_unpackhi_epi8(dst, z));
    return _mm_packus_epi16(a, b);
}

// The same, stored.
inline void Over4(uint32_t* d, __m128i lo, __m128i hi, bool mayCover = false) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Over4Value(d, lo, hi, mayCover));
}

inline __m128i TintLanes(const Tint& t) {
    return _mm_setr_epi16(short(t.f[0]), short(t.f[1]), short(t.f[2]), short(t.f[3]), short(t.f[0]),
                          short(t.f[1]), short(t.f[2]), short(t.f[3]));
}

inline __m128i Mul8(__m128i c, __m128i f) {
    return _mm_srli_epi16(_mm_mullo_epi16(c, f), 8);
}

// One row's horizontal lerp of the texel pair at p: 4 lanes of 32 bits.
inline __m128i Pair(const uint32_t* p, __m128i weights) {
    const __m128i z = _mm_setzero_si128();
    __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    __m128i i = _mm_unpacklo_epi8(_mm_unpacklo_epi8(x, _mm_srli_si128(x, 4)), z);
    return _mm_srli_epi32(_mm_madd_epi16(i, weights), 8);
}

inline __m128i PairWeights(uint32_t w) {
    return _mm_set1_epi32(int((256 - w) | (w << 16)));
}

inline __m128i Weights2(uint32_t w0, uint32_t w1) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(short(w0)), _mm_set1_epi16(short(w1)));
}

// Vertical lerp of two rows' horizontal results (8 lanes of 16 bits each).
inline __m128i Vertical(__m128i top, __m128i bottom, __m128i wy) {
    __m128i wyi = _mm_sub_epi16(_mm_set1_epi16(256), wy);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyi), _mm_mullo_epi16(bottom, wy)), 8);
}

}  // namespace stage::spans::simd
#endif
