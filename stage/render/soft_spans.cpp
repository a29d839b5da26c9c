/*
 * Blends runs of pixels over a premultiplied 32-bit destination, from filtered or unfiltered
 * texels, a coverage mask or one colour. BlendSpan is the general way in: a walk that SnapToUnit
 * accepts goes to BlendUnitRow, which has constant weights; otherwise SpanInterior splits the span
 * into an inside part for BlendInside and ends for BlendClamped. BlendUnitRows stacks one-texel
 * rows and hands wide filtered ones to BlendUnitStepRows. With SSE2, pixels go in groups of four
 * or eight, using the same truncating 8-bit arithmetic as the scalar code. The blend relies on
 * premultiplied sources to stay within a byte.
 */
#include "stage/render/soft_spans.h"

#include <algorithm>

#include "stage/render/soft_rows.h"
#include "stage/render/soft_simd.h"

namespace stage::spans {
namespace {

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // No masking here: each channel must already be 0..255, or it spills into the one above it.
    return r | (g << 8) | (b << 16) | (a << 24);
}

// a + (b - a) * w / 256 on all four channels at once.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    // Two channels share a 32-bit word, 16 bits apart. The weights add up to 256, so a channel's
    // sum is at most 255 * 256 = 65280 and cannot carry into its neighbour. With a = 100, b = 200,
    // w = 64 a channel gives (100 * 192 + 200 * 64) >> 8 = 125.
    uint32_t rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    // Green and alpha are shifted down before the multiply; their products then land in the high
    // byte of each half, already in place, so a mask is enough and no shift follows.
    uint32_t ga =
        (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ga;
}

// Channels times f / 256 (f in 0..256): the alpha-only tint in one multiply per pair.
inline uint32_t Scale(uint32_t c, uint32_t f) {
    uint32_t rb = (((c & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    uint32_t ga = (((c >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ga;
}

inline uint32_t LerpByte(uint32_t a, uint32_t b, uint32_t w) {
    return (a * (256 - w) + b * w) >> 8;
}

// Bilinear sample at (u, v) of texels known to be inside.
inline uint32_t SampleInside(const Source& s, int64_t u, int64_t v) {
    // The caller guarantees columns x, x + 1 and rows y, y + 1, since all four texels are read
    // even when a weight is 0. The weight is the top 8 bits of the fraction: u = 0x28000 (2.5
    // texels) gives x = 2 and wx = 128.
    const int x = int(u >> 16), y = int(v >> 16);
    const uint32_t wx = uint32_t(u >> 8) & 255, wy = uint32_t(v >> 8) & 255;
    const uint32_t* r0 = s.texels + size_t(y) * size_t(s.width) + x;
    const uint32_t* r1 = r0 + s.width;
    return Lerp(Lerp(r0[0], r0[1], wx), Lerp(r1[0], r1[1], wx), wy);
}

inline uint32_t CoverageInside(const Source& s, int64_t u, int64_t v) {
    const int x = int(u >> 16), y = int(v >> 16);
    const uint32_t wx = uint32_t(u >> 8) & 255, wy = uint32_t(v >> 8) & 255;
    const uint8_t* r0 = s.coverage + size_t(y) * size_t(s.width) + x;
    const uint8_t* r1 = r0 + s.width;
    return LerpByte(LerpByte(r0[0], r0[1], wx), LerpByte(r1[0], r1[1], wx), wy);
}

inline uint32_t MaskTinted(uint32_t a, const Tint& t) {
    // One coverage value scales all four factors, so the result is premultiplied as long as the
    // tint is. Coverage 128 with factors 256, 0, 0, 256 gives red 128 and alpha 128.
    return Pack((a * t.f[0]) >> 8, (a * t.f[1]) >> 8, (a * t.f[2]) >> 8, (a * t.f[3]) >> 8);
}

inline uint32_t ApplyTint(uint32_t c, const Tint& t, bool white, bool uniform) {
    // The callers work out `white` and `uniform` once per span, not per pixel. Uniform tints take
    // the cheaper Scale with the alpha factor standing for all four channels.
    return white ? c : uniform ? Scale(c, t.f[3]) : Tinted(c, t);
}

#ifdef STAGE_SPANS_SSE2
using namespace simd;

// Bilinear samples of two pixels whose top-left texels are a and b, 8 lanes of 16 bits.
inline __m128i Bilinear2(const uint32_t* a, const uint32_t* b, size_t stride, uint32_t wxa,
                         uint32_t wxb, __m128i wy) {
    const __m128i xa = PairWeights(wxa), xb = PairWeights(wxb);
    // Each Pair yields four 32-bit lanes no larger than 255, so the signed saturating pack to 16
    // bits changes no value. Pixel a ends up in the low four lanes, b in the high four.
    __m128i top = _mm_packs_epi32(Pair(a, xa), Pair(b, xb));
    __m128i bottom = _mm_packs_epi32(Pair(a + stride, xa), Pair(b + stride, xb));
    return Vertical(top, bottom, wy);
}

inline const uint32_t* TexelAt(const Source& s, int64_t u, int64_t v) {
    return s.texels + size_t(v >> 16) * size_t(s.width) + size_t(u >> 16);
}

// Four bilinear samples along the walk (two halves of two pixels); the walk moves on.
inline void Bilinear4(const Source& s, Walk& w, __m128i& lo, __m128i& hi) {
    const size_t stride = size_t(s.width);
    int64_t u[4], v[4];
    // All four positions are taken before any texel is read, and w is a reference, so the caller's
    // walk stands at the fifth pixel afterwards and its scalar loop can go on from there.
    for (int k = 0; k < 4; ++k, w.u += w.du, w.v += w.dv) {
        u[k] = w.u;
        v[k] = w.v;
    }
    // With no vertical step the four pixels share a pair of rows and one vertical weight;
    // otherwise each pixel has to find its own row and weight, as below.
    if (w.dv == 0) {  // one pair of rows
        const uint32_t* row = s.texels + size_t(v[0] >> 16) * stride;
        const __m128i wy = _mm_set1_epi16(short(WeightOf(v[0])));
        lo = Bilinear2(row + (u[0] >> 16), row + (u[1] >> 16), stride, WeightOf(u[0]),
                       WeightOf(u[1]), wy);
        hi = Bilinear2(row + (u[2] >> 16), row + (u[3] >> 16), stride, WeightOf(u[2]),
                       WeightOf(u[3]), wy);
        return;
    }
    lo = Bilinear2(TexelAt(s, u[0], v[0]), TexelAt(s, u[1], v[1]), stride, WeightOf(u[0]),
                   WeightOf(u[1]), Weights2(WeightOf(v[0]), WeightOf(v[1])));
    hi = Bilinear2(TexelAt(s, u[2], v[2]), TexelAt(s, u[3], v[3]), stride, WeightOf(u[2]),
                   WeightOf(u[3]), Weights2(WeightOf(v[2]), WeightOf(v[3])));
}
#endif

}  // namespace

namespace {
// [first, last] of i in [0, count) with lo <= start + step * i < hi (first > last when none).
void IndexRange(int64_t start, int64_t step, int64_t lo, int64_t hi, int count, int& first,
                int& last) {
    int64_t f = 0, l = count - 1;
    // A walk that stands still is in range for the whole span or for none of it; it must not reach
    // the divisions below.
    if (step == 0) {
        if (start < lo || start >= hi) l = -1;
    } else if (step == 0x10000) {  // one texel per pixel: shifts, not divisions
        // Negating a floor gives a ceiling, and the arithmetic shift is a floor for negative
        // values too. Starting at -1.5 texels with lo = 0 and hi = 4, the shifts give -2 and -6,
        // so f = 2 (at 0.5) and l = 5 (at 3.5).
        f = std::max<int64_t>(f, -((start - lo) >> 16));
        l = std::min<int64_t>(l, -((start - hi) >> 16) - 1);
    } else if (step > 0) {
        f = std::max<int64_t>(f, -FloorDiv(start - lo, step));      // ceil((lo - start) / step)
        l = std::min<int64_t>(l, -FloorDiv(start - hi, step) - 1);  // ceil((hi - start) / step) - 1
    } else {
        // Walking backwards, hi limits the first index and lo the last. With start 5, step -2, lo
        // 0, hi 4: l = floor(5 / 2) = 2 (at 1) and f = floor(1 / 2) + 1 = 1 (at 3). The division
        // must be a floor: with start 3 it is -1 / 2, where truncation would wrongly drop index 0.
        l = std::min<int64_t>(l, FloorDiv(start - lo, -step));
        f = std::max<int64_t>(f, FloorDiv(start - hi, -step) + 1);
    }
    // Clamped while still 64 bits wide, so a far-off bound cannot wrap in the cast. An empty range
    // stays empty, because first stops at 0 or above, and last at count - 1 or below.
    first = int(std::clamp<int64_t>(f, 0, count));
    last = int(std::clamp<int64_t>(l, -1, count - 1));
}

}  // namespace

uint32_t Tinted(uint32_t c, const Tint& t) {
    // Products are truncated, and a factor of 256 leaves a channel as it is: 255 * 256 >> 8 = 255.
    return Pack(((c & 0xff) * t.f[0]) >> 8, (((c >> 8) & 0xff) * t.f[1]) >> 8,
                (((c >> 16) & 0xff) * t.f[2]) >> 8, ((c >> 24) * t.f[3]) >> 8);
}

uint32_t Over(uint32_t src, uint32_t dst) {
    // Adding sa >> 7 stretches alpha from 0..255 to 0..256, so alpha 0 keeps the destination
    // exactly. With sa = 128 the factor is 256 - 129 = 127, and a destination channel of 200
    // contributes 99. The plain addition needs a source with no channel above its alpha; then each
    // sum is at most 255 and carries nothing into the next channel.
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    return src + Scale(dst, 256 - (sa + (sa >> 7)));
}

uint32_t SampleClamped(const Source& s, int64_t u, int64_t v) {
    const int64_t w = s.width, h = s.height;
    int64_t x0 = u >> 16, y0 = v >> 16;
    const uint32_t wx = uint32_t(u >> 8) & 255, wy = uint32_t(v >> 8) & 255;
    // The second column and row come from x0 and y0 before those are clamped. At u = -1.5 texels
    // x0 is -2 and both columns become 0, the edge texel; clamping x0 first would make x1 = 1 and
    // mix in a column that is not at the edge.
    int64_t x1 = std::clamp<int64_t>(x0 + 1, 0, w - 1), y1 = std::clamp<int64_t>(y0 + 1, 0, h - 1);
    x0 = std::clamp<int64_t>(x0, 0, w - 1);
    y0 = std::clamp<int64_t>(y0, 0, h - 1);
    const uint32_t* r0 = s.texels + size_t(y0) * size_t(w);
    const uint32_t* r1 = s.texels + size_t(y1) * size_t(w);
    return Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
}

void SpanInterior(const Walk& w, int count, const Source& s, bool exact, int& first, int& last) {
    // A filtered sample also reads the next column and row, so its limit is one texel short: at
    // width 8, u must stay below 7. An exact walk reads one texel and may use the full width.
    const int64_t reach = exact ? 0 : 1;
    int f0, l0, f1, l1;
    IndexRange(w.u, w.du, 0, int64_t(s.width - reach) << 16, count, f0, l0);
    IndexRange(w.v, w.dv, 0, int64_t(s.height - reach) << 16, count, f1, l1);
    // A pixel is interior only when both axes are in range. Ranges that do not meet leave first >
    // last, which callers must take as no interior at all.
    first = std::max(f0, f1);
    last = std::min(l0, l1);
}

void BlendSolid(uint32_t* dst, int count, uint32_t src) {
    if ((src >> 24) == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int i = 0;
#ifdef STAGE_SPANS_SSE2
    const __m128i z = _mm_setzero_si128();
    // Two copies of the colour as 16-bit lanes, used for both halves of a group. The opaque case
    // has already returned, so Over4 is not asked to test for it.
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(int(src)), z);
    for (; i + 4 <= count; i += 4) Over4(dst + i, s, s);
#endif
    for (; i < count; ++i) dst[i] = Over(src, dst[i]);
}

void BlendCopy(uint32_t* dst, const uint32_t* texels, int count, const Tint& t) {
    const bool white = t.White(), uniform = t.Uniform();
    int i = 0;
#ifdef STAGE_SPANS_SSE2
    const __m128i z = _mm_setzero_si128(), tl = TintLanes(t);
    // When the tint keeps alpha, four opaque texels are still opaque after tinting, so Over4 can
    // store them without blending. The untinted case is caught earlier, before the texels are even
    // widened.
    const bool cover = t.KeepsAlpha();
    for (; i + 4 <= count; i += 4) {
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        if (white && Opaque4(c)) {  // covers the destination as it is
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
            continue;
        }
        __m128i lo = _mm_unpacklo_epi8(c, z), hi = _mm_unpackhi_epi8(c, z);
        if (!white) {
            lo = Mul8(lo, tl);
            hi = Mul8(hi, tl);
        }
        Over4(dst + i, lo, hi, cover);
    }
#endif
    for (; i < count; ++i) dst[i] = Over(ApplyTint(texels[i], t, white, uniform), dst[i]);
}

void BlendMaskCopy(uint32_t* dst, const uint8_t* coverage, int count, const Tint& t) {
    int i = 0;
#ifdef STAGE_SPANS_SSE2
    const __m128i z = _mm_setzero_si128(), tl = TintLanes(t);
    const bool cover = t.KeepsAlpha();
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        // Copied as bytes because a coverage row may start at any address, where reading a
        // uint32_t directly would need alignment. Four clear bytes then cost a single comparison.
        std::copy(coverage + i, coverage + i + 4, reinterpret_cast<uint8_t*>(&four));
        if (four == 0) continue;
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi8(a, a);  // each coverage byte four times
        Over4(dst + i, Mul8(_mm_unpacklo_epi8(a, z), tl), Mul8(_mm_unpackhi_epi8(a, z), tl),
              cover);
    }
#endif
    for (; i < count; ++i)
        if (coverage[i]) dst[i] = Over(MaskTinted(coverage[i], t), dst[i]);
}

void BlendInside(uint32_t* dst, int count, const Source& s, Walk w, const Tint& t) {
    // The caller guarantees that every sample has its next column and row inside the image, since
    // no position is checked here; BlendSpan gets such a range from SpanInterior. The index and
    // the walk move together, so the scalar loops resume where the groups stopped.
    int i = 0;
    if (s.coverage) {
#ifdef STAGE_SPANS_SSE2
        const __m128i tl = TintLanes(t);
        const bool cover = t.KeepsAlpha();
        for (; i + 4 <= count; i += 4) {
            uint32_t a[4];
            for (int k = 0; k < 4; ++k, w.u += w.du, w.v += w.dv)
                a[k] = CoverageInside(s, w.u, w.v);
            // The loop above has already moved the walk past these four pixels, so skipping the
            // blend keeps index and walk in step.
            if ((a[0] | a[1] | a[2] | a[3]) == 0) continue;
            // Weights2 is used here to spread each pixel's coverage over its four channel lanes,
            // ready for the tint.
            Over4(dst + i, Mul8(Weights2(a[0], a[1]), tl), Mul8(Weights2(a[2], a[3]), tl), cover);
        }
#endif
        for (; i < count; ++i, w.u += w.du, w.v += w.dv)
            if (uint32_t a = CoverageInside(s, w.u, w.v)) dst[i] = Over(MaskTinted(a, t), dst[i]);
        return;
    }
    const bool white = t.White(), uniform = t.Uniform();
#ifdef STAGE_SPANS_SSE2
    const __m128i tl = TintLanes(t);
    const bool cover = t.KeepsAlpha();
    for (; i + 4 <= count; i += 4) {
        __m128i lo, hi;
        Bilinear4(s, w, lo, hi);
        if (!white) {
            lo = Mul8(lo, tl);
            hi = Mul8(hi, tl);
        }
        Over4(dst + i, lo, hi, cover);
    }
#endif
    for (; i < count; ++i, w.u += w.du, w.v += w.dv) {
        uint32_t c = SampleInside(s, w.u, w.v);
        if (c >> 24) dst[i] = Over(ApplyTint(c, t, white, uniform), dst[i]);
    }
}

namespace {

#ifdef STAGE_SPANS_SSE2
// Two registers hold one group's blended result, so that InGroups can keep it back while other
// groups are stored.
struct EightPixels {
    __m128i lo, hi;
};

// Groups of N pixels over [0, count): group(top, bottom, d, out) blends N pixels from the
// source rows at top and bottom over d into out (false: d stays as it is), store(d, out)
// writes them. The last, partial group is computed first, from the destination as it was:
// it overlaps the group before it and is stored after it with the same values. A span
// shorter than a group goes through copies, so nothing past it is read or written.
template <int N, class Out, class T, class Group, class Store>
STAGE_SPANS_INLINE inline void InGroups(uint32_t* dst, int count, const T* top, const T* bottom,
                                        Group group, Store store) {
    Out out, last;
    if (count >= N) {
        const int end = count - N;
        // With count = 10 and N = 4 the last group covers pixels 6..9, and the loop stores 0..7.
        // Computed after the loop, it would blend pixels 6 and 7 a second time, over their own
        // results. When count is a multiple of N there is no partial group.
        const bool lastDrawn = count % N && group(top + end, bottom + end, dst + end, last);
        for (int i = 0; i + N <= count; i += N)
            if (group(top + i, bottom + i, dst + i, out)) store(dst + i, out);
        if (lastDrawn) store(dst + end, last);
        return;
    }
    if (count <= 0) return;
    T a[2 * N] = {}, b[2 * N] = {};
    uint32_t d[N] = {};
    // The copy runs to k = count inclusive because filtering pixel i also reads entry i + 1, so
    // both source rows must hold count + 1 entries. What lies beyond is zero and only affects
    // pixels that are not copied back.
    for (int k = 0; k <= count; ++k) {
        a[k] = top[k];
        b[k] = bottom[k];
    }
    for (int k = 0; k < count; ++k) d[k] = dst[k];
    if (!group(a, b, d, out)) return;
    store(d, out);
    for (int k = 0; k < count; ++k) dst[k] = d[k];
}
#endif

// BlendUnitStep, inlined into the row kernels.
STAGE_SPANS_INLINE inline void UnitStep(uint32_t* dst, int count, const Source& s, int x, int top,
                                        int bottom, uint32_t wx, uint32_t wy, const Tint& t) {
    const size_t stride = size_t(s.width);
    int i = 0;
    if (s.coverage) {
        const uint8_t* c0 = s.coverage + size_t(top) * stride + size_t(x);
        const uint8_t* c1 = s.coverage + size_t(bottom) * stride + size_t(x);
#ifdef STAGE_SPANS_SSE2
        const __m128i z = _mm_setzero_si128(), tl = TintLanes(t);
        const bool cover = t.KeepsAlpha();
        // A step of exactly one texel keeps the fraction the same for the whole row, so one set of
        // weights serves every pixel. That lets whole runs be filtered by loading the row twice,
        // at p and at p + 1.
        const __m128i xw = _mm_set1_epi16(short(wx)), yw = _mm_set1_epi16(short(wy));
        const __m128i xi = _mm_sub_epi16(_mm_set1_epi16(256), xw);
        auto load8 = [&](const uint8_t* p) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), z);
        };
        auto lerp = [&](__m128i a, __m128i b) {
            // The sum is at most 255 * 256 = 65280, which fits 16 unsigned bits, so the shift has
            // to be the logical one. With a = 40, b = 80, wx = 64 a lane gives (7680 + 5120) >> 8
            // = 50.
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, xi), _mm_mullo_epi16(b, xw)), 8);
        };
        // Eight pixels from coverage a (top) and b (bottom), 9 bytes each, over d; false
        // when all are clear (d stays as it is).
        auto eight = [&](const uint8_t* a, const uint8_t* b, const uint32_t* d,
                         EightPixels& out) STAGE_SPANS_INLINE {
            __m128i m = Vertical(lerp(load8(a), load8(a + 1)), lerp(load8(b), load8(b + 1)), yw);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(m, z)) == 0xffff) return false;
            // Doubling the 16-bit lanes here and the 32-bit pairs below repeats each coverage four
            // times, once per channel: m0 m1 becomes m0 m0 m1 m1, then m0 m0 m0 m0 and m1 m1 m1
            // m1.
            __m128i pairs = _mm_unpacklo_epi16(m, m), pairs2 = _mm_unpackhi_epi16(m, m);
            out.lo = Over4Value(d, Mul8(_mm_unpacklo_epi32(pairs, pairs), tl),
                                Mul8(_mm_unpackhi_epi32(pairs, pairs), tl), cover);
            out.hi = Over4Value(d + 4, Mul8(_mm_unpacklo_epi32(pairs2, pairs2), tl),
                                Mul8(_mm_unpackhi_epi32(pairs2, pairs2), tl), cover);
            return true;
        };
        auto store = [](uint32_t* d, const EightPixels& out) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out.lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), out.hi);
        };
        // InGroups deals with every count, including those below a group, so nothing is left for
        // the scalar loop after it.
        return InGroups<8, EightPixels>(dst, count, c0, c1, eight, store);
#endif
        for (; i < count; ++i) {
            uint32_t a =
                LerpByte(LerpByte(c0[i], c0[i + 1], wx), LerpByte(c1[i], c1[i + 1], wx), wy);
            if (a) dst[i] = Over(MaskTinted(a, t), dst[i]);
        }
        return;
    }
    const uint32_t* r0 = s.texels + size_t(top) * stride + size_t(x);
    const uint32_t* r1 = s.texels + size_t(bottom) * stride + size_t(x);
    const bool white = t.White(), uniform = t.Uniform();
#ifdef STAGE_SPANS_SSE2
    const __m128i z = _mm_setzero_si128(), tl = TintLanes(t);
    const bool cover = t.KeepsAlpha();
    const __m128i xw = _mm_set1_epi16(short(wx)), yw = _mm_set1_epi16(short(wy));
    const __m128i xi = _mm_sub_epi16(_mm_set1_epi16(256), xw);
    auto lerp = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, xi), _mm_mullo_epi16(b, xw)), 8);
    };
    auto load = [](const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Four pixels from texels a (top) and b (bottom), 5 each, over d; false when their
    // texels are all clear (d stays as it is).
    auto four = [&](const uint32_t* a, const uint32_t* b, const uint32_t* d,
                    __m128i& out) STAGE_SPANS_INLINE {
        const __m128i a0 = load(a), a1 = load(a + 1), b0 = load(b), b1 = load(b + 1);
        const __m128i any = _mm_or_si128(_mm_or_si128(a0, a1), _mm_or_si128(b0, b1));
        // Tests the raw texels of both rows, all channels, before any filtering, so clear areas of
        // a sprite cost only the loads.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, z)) == 0xffff) return false;
        __m128i lo = Vertical(lerp(_mm_unpacklo_epi8(a0, z), _mm_unpacklo_epi8(a1, z)),
                              lerp(_mm_unpacklo_epi8(b0, z), _mm_unpacklo_epi8(b1, z)), yw);
        __m128i hi = Vertical(lerp(_mm_unpackhi_epi8(a0, z), _mm_unpackhi_epi8(a1, z)),
                              lerp(_mm_unpackhi_epi8(b0, z), _mm_unpackhi_epi8(b1, z)), yw);
        if (!white) {
            lo = Mul8(lo, tl);
            hi = Mul8(hi, tl);
        }
        out = Over4Value(d, lo, hi, cover);
        return true;
    };
    auto store = [](uint32_t* d, __m128i out) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
    };
    return InGroups<4, __m128i>(dst, count, r0, r1, four, store);
#endif
    for (; i < count; ++i) {
        uint32_t c = Lerp(Lerp(r0[i], r0[i + 1], wx), Lerp(r1[i], r1[i + 1], wx), wy);
        if (c >> 24) dst[i] = Over(ApplyTint(c, t, white, uniform), dst[i]);
    }
}

// BlendUnitRow, inlined into the rectangle kernel.
STAGE_SPANS_INLINE inline void UnitRow(uint32_t* dst, int count, const Source& s, int64_t u,
                                       int64_t v, const Tint& t) {
    const uint32_t wx = WeightOf(u), wy = WeightOf(v);
    const int64_t ty = v >> 16, tx = u >> 16;
    // Above or below the image both rows clamp to the same edge row, and the vertical lerp then
    // returns that row whatever wy is.
    const int top = int(std::clamp<int64_t>(ty, 0, s.height - 1));
    const int bottom = int(std::clamp<int64_t>(ty + 1, 0, s.height - 1));
    const bool copy = wx == 0 && wy == 0;
    // Pixels [first, end) have their texels (and the next column's, unless copying) inside.
    const int first = int(std::clamp<int64_t>(-tx, 0, count));
    // With width 8, tx = -2 and count 12, first is 2; end is 10 when copying but 9 when filtering,
    // as pixel 9 is on column 7 and has no next column. The lower bound `first` keeps the middle
    // from going negative, so a row entirely beside the image falls to one edge run.
    const int end = int(std::clamp<int64_t>(s.width - (copy ? 0 : 1) - tx, first, count));
    const uint32_t* r0 = s.texels + size_t(top) * size_t(s.width);
    const uint32_t* r1 = s.texels + size_t(bottom) * size_t(s.width);
    // Beside the image both columns of a sample are the edge column.
    const bool white = t.White(), uniform = t.Uniform();
    auto edge = [&](int column, uint32_t* d, int n) {
        if (n <= 0) return;
        // With both columns equal the horizontal lerp drops out, so the whole run has one colour:
        // it is filtered and tinted once, then blended as a solid.
        const uint32_t c = ApplyTint(Lerp(r0[column], r1[column], wy), t, white, uniform);
        if (n > 1)
            BlendSolid(d, n, c);
        else if (c >> 24)
            *d = Over(c, *d);
    };
    edge(0, dst, first);
    edge(s.width - 1, dst + end, count - end);
    if (first == end) return;
    // At least 0 now, since first skips the columns left of the image. When copying, wy is 0 and
    // the top row alone is read.
    const int x = int(tx) + first;
    if (!copy)
        UnitStep(dst + first, end - first, s, x, top, bottom, wx, wy, t);
    else if (s.coverage)
        BlendMaskCopy(dst + first, s.coverage + size_t(top) * size_t(s.width) + size_t(x),
                      end - first, t);
    else
        BlendCopy(dst + first, r0 + x, end - first, t);
}

}  // namespace

void BlendUnitStep(uint32_t* dst, int count, const Source& s, int x, int top, int bottom,
                   uint32_t wx, uint32_t wy, const Tint& t) {
    UnitStep(dst, count, s, x, top, bottom, wx, wy, t);
}

void BlendUnitRow(uint32_t* dst, int count, const Source& s, int64_t u, int64_t v, const Tint& t) {
    UnitRow(dst, count, s, u, v, t);
}

void BlendUnitRows(uint32_t* dst, size_t stride, int rows, int count, const Source& s, int64_t u,
                   int64_t v, int64_t dv, const Tint& t) {
    // Narrower rows cost more to set up for sharing than they save.
    constexpr int kSharedRowsFrom = 32;
    // Filtered (not copied) inside the image: each texture row's horizontal filter made once
    // for two rows; the columns beside the image row by row as before.
    const int64_t tx = u >> 16;
    int64_t v0 = v;
    // Only the choice of path uses this snapped copy of the first row's v. The unsnapped v is what
    // goes on to BlendUnitStepRows, which snaps each row itself.
    SnapToCentre(v0);
    // Masks, single rows and rectangles whose first row is a plain copy take the loop at the end,
    // where UnitRow picks copy or filter for each row.
    if ((WeightOf(u) != 0 || WeightOf(v0) != 0) && !s.coverage && rows > 1) {
        const int first = int(std::clamp<int64_t>(-tx, 0, count));
        const int end = int(std::clamp<int64_t>(s.width - 1 - tx, first, count));
        if (end - first >= kSharedRowsFrom) {
            BlendUnitStepRows(dst + first, stride, rows, end - first, s, int(tx + first),
                              WeightOf(u), v, dv, t);
            if (first > 0 || end < count)
                for (int r = 0; r < rows; ++r, dst += stride) {
                    // Row r is placed and snapped just as for the shared middle, so the side
                    // columns meet it without a seam. The right side starts `end` whole texels
                    // further on, which leaves the horizontal weight unchanged; a side with no
                    // pixels draws nothing.
                    int64_t at = v + dv * r;
                    SnapToCentre(at);
                    UnitRow(dst, first, s, u, at, t);
                    UnitRow(dst + end, count - end, s, u + int64_t(end) * 0x10000, at, t);
                }
            return;
        }
    }
    for (int r = 0; r < rows; ++r, dst += stride, v += dv) {
        // Snapping works on a copy, so one row's correction is not carried into the rows after it.
        int64_t at = v;
        SnapToCentre(at);
        UnitRow(dst, count, s, u, at, t);
    }
}

void BlendSpan(uint32_t* dst, int count, const Source& s, Walk w, const Tint& t, int from,
               int to) {
    from = std::max(from, 0);
    to = std::min(to, count);
    if (from >= to) return;
    // Every pixel's bits depend on its own sample alone once the walk is chosen.
    auto at = [&](int i) { return Walk{w.u + w.du * i, w.v + w.dv * i, w.du, w.dv}; };
    // The walk is judged over the full count, not over from..to, so a span drawn in pieces takes
    // the same path, and gets the same pixels, as one drawn whole.
    if (SnapToUnit(w, count)) return BlendUnitRow(dst + from, to - from, s, at(from).u, w.v, t);
    int first = 0, last = -1;
    SpanInterior(w, count, s, false, first, last);
    auto clamped = [&](int b, int e) {
        b = std::max(b, from);
        e = std::min(e, to);
        if (b < e) BlendClamped(dst + b, e - b, s, at(b), t);
    };
    // Without an interior, as in an image one texel wide, the bounds say nothing about the ends,
    // so the full span goes through the clamped sampler.
    if (first > last) return clamped(0, count);
    clamped(0, first);
    // With count 100, interior 10..89, from 50 and to 95, the first clamped part is empty, the
    // inside part draws 50..89 and the last clamped part 90..94.
    const int b = std::max(first, from), e = std::min(last + 1, to);
    if (b < e) BlendInside(dst + b, e - b, s, at(b), t);
    clamped(last + 1, count);
}

void BlendClamped(uint32_t* dst, int count, const Source& s, Walk w, const Tint& t) {
    // Clamps the columns and rows of every sample, so the walk may lie anywhere, at the price of
    // going one pixel at a time. Samples with alpha 0 leave the destination untouched.
    const bool white = t.White(), uniform = t.Uniform();
    for (int i = 0; i < count; ++i, w.u += w.du, w.v += w.dv) {
        uint32_t c = SampleClamped(s, w.u, w.v);
        if (c >> 24) dst[i] = Over(ApplyTint(c, t, white, uniform), dst[i]);
    }
}

}  // namespace stage::spans
