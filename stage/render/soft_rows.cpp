#include "stage/render/soft_rows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "stage/render/soft_simd.h"

namespace stage::spans {

#ifdef STAGE_SPANS_SSE2
namespace {

using namespace simd;

// The columns every row samples: for pixel i the first texel of the pair it filters and,
// for each two pixels, the weights of their pairs' second texels (four lanes each). Beside
// the image the pair is the edge texel and its neighbour inside, weighted wholly to the edge
// texel, as repeating the edge gives.
struct Columns {
    std::vector<int32_t> first;
    std::vector<std::array<int16_t, 8>> weights;
};

// Pixels padded to whole groups of four, the padding repeating the last pixel.
int Padded(int count) {
    return (count + 3) & ~3;
}

void FindColumns(Columns& c, int count, int width, int64_t u, int64_t du) {
    const int padded = Padded(count);
    c.first.resize(size_t(padded));
    c.weights.resize(size_t(padded / 2));
    short w[2] = {};
    for (int i = 0; i < padded; ++i) {
        const int64_t ui = u + du * std::min(i, count - 1);
        const int64_t x = ui >> 16;
        uint32_t wx = WeightOf(ui);
        int32_t at = int32_t(x);
        if (x < 0) {
            at = 0;
            wx = 0;
        } else if (x >= width - 1) {
            at = width - 2;
            wx = 256;
        }
        c.first[size_t(i)] = at;
        w[i & 1] = short(wx);
        if (i & 1) c.weights[size_t(i / 2)] = {w[0], w[0], w[0], w[0], w[1], w[1], w[1], w[1]};
    }
}

// One texture row filtered along the columns: 4 lanes of 16 bits a pixel, each
// (left * (256 - w) + right * w) >> 8, two pixels at a time.
void FilterRow(uint64_t* out, const uint32_t* row, const Columns& c) {
    const int32_t* first = c.first.data();
    const int16_t* weights = c.weights.data()->data();
    const __m128i z = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
    auto two = [&](const int32_t* f, const int16_t* wp, uint64_t* o) STAGE_SPANS_INLINE {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + f[0]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + f[1]));
        const __m128i ab = _mm_unpacklo_epi32(a, b);  // left a, left b, right a, right b
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wp));
        const __m128i left = _mm_mullo_epi16(_mm_unpacklo_epi8(ab, z), _mm_sub_epi16(whole, w));
        const __m128i right = _mm_mullo_epi16(_mm_unpackhi_epi8(ab, z), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         _mm_srli_epi16(_mm_add_epi16(left, right), 8));
    };
    const int32_t* end = first + c.first.size();  // whole groups of four
    for (; first < end; first += 4, weights += 16, out += 4) {
        two(first, weights, out);
        two(first + 2, weights + 8, out + 2);
    }
}

// What a thread keeps between rectangles: the columns and two filtered texture rows.
struct RowScratch {
    Columns columns;
    std::vector<uint64_t> rows[2];
};

// Rows of pixels from texture rows filtered by filter(out, row): with the row cache, the
// vertical lerp, the tint and the blend.
template <class Filter>
STAGE_SPANS_INLINE inline void Rows(uint32_t* dst, size_t stride, int rows, int count,
                                    const Source& s, int64_t v, int64_t dv, const Tint& t,
                                    bool snapRows, std::vector<uint64_t> (&buffers)[2],
                                    Filter filter) {
    const size_t padded = size_t(Padded(count));
    uint64_t* held[2];
    int heldRow[2] = {-1, -1};  // the texture row each buffer holds
    for (int k = 0; k < 2; ++k) {
        if (buffers[k].size() < padded) buffers[k].resize(padded);
        held[k] = buffers[k].data();
    }
    // Buffer k filtered for texture row y.
    auto filtered = [&](int k, int y) {
        if (heldRow[k] != y) {
            filter(held[k], s.texels + size_t(y) * size_t(s.width));
            heldRow[k] = y;
        }
        return held[k];
    };
    const bool white = t.White(), cover = t.KeepsAlpha();
    const __m128i tl = TintLanes(t), z = _mm_setzero_si128();
    for (int r = 0; r < rows; ++r, dst += stride) {
        int64_t at = v + dv * r;
        if (snapRows) SnapToCentre(at);
        const int64_t ty = at >> 16;
        const int top = int(std::clamp<int64_t>(ty, 0, s.height - 1));
        const int bottom = int(std::clamp<int64_t>(ty + 1, 0, s.height - 1));
        if (heldRow[1] == top && heldRow[0] != top) {  // the last row's bottom is this top
            std::swap(held[0], held[1]);
            std::swap(heldRow[0], heldRow[1]);
        }
        const uint64_t* a = filtered(0, top);
        const uint64_t* b = bottom == top ? a : filtered(1, bottom);
        const __m128i wy = _mm_set1_epi16(short(WeightOf(at)));
        // Pixels [i, i + 4) over d into out; false when the samples are all clear.
        auto group = [&](int i, const uint32_t* d, __m128i& out) STAGE_SPANS_INLINE {
            auto load = [](const uint64_t* p) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            };
            __m128i lo = Vertical(load(a + i), load(b + i), wy);
            __m128i hi = Vertical(load(a + i + 2), load(b + i + 2), wy);
            if (!white) {
                lo = Mul8(lo, tl);
                hi = Mul8(hi, tl);
            }
            if (cover) {  // opaque samples are the result: the commonest case tested first
                out = _mm_packus_epi16(lo, hi);
                if (Opaque4(out)) return true;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(lo, hi), z)) == 0xffff)
                return false;
            out = Over4Value(d, lo, hi, false);
            return true;
        };
        auto store = [](uint32_t* d, __m128i out) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
        };
        __m128i out, last;
        if (count < 4) {  // through a copy, so nothing past the row is read or written
            uint32_t d[4] = {};
            std::copy(dst, dst + count, d);
            if (group(0, d, out)) {
                store(d, out);
                std::copy(d, d + count, dst);
            }
            continue;
        }
        // The last, partial group overlaps the one before it: computed from the pixels as
        // they were and stored after it, with the same values.
        const int end = count - 4;
        const bool lastDrawn = count % 4 && group(end, dst + end, last);
        for (int i = 0; i + 4 <= count; i += 4)
            if (group(i, dst + i, out)) store(dst + i, out);
        if (lastDrawn) store(dst + end, last);
    }
}

}  // namespace

void BlendScaledRows(uint32_t* dst, size_t stride, int rows, int count, const Source& s,
                     int64_t u, int64_t du, int64_t v, int64_t dv, const Tint& t, bool snapRows) {
    if (rows <= 0 || count <= 0) return;
    if (s.coverage || s.width < 2 || s.height < 1) {
        for (int r = 0; r < rows; ++r, dst += stride) {
            int64_t at = v + dv * r;
            if (snapRows) SnapToCentre(at);
            BlendClamped(dst, count, s, {u, at, du, 0}, t);
        }
        return;
    }
    thread_local RowScratch scratch;
    FindColumns(scratch.columns, count, s.width, u, du);
    Rows(dst, stride, rows, count, s, v, dv, t, snapRows, scratch.rows,
         [&](uint64_t* out, const uint32_t* row) { FilterRow(out, row, scratch.columns); });
}

void BlendUnitStepRows(uint32_t* dst, size_t stride, int rows, int count, const Source& s, int x,
                       uint32_t wx, int64_t v, int64_t dv, const Tint& t) {
    if (rows <= 0 || count <= 0) return;
    if (count < 4 || s.coverage) {
        for (int r = 0; r < rows; ++r, dst += stride) {
            int64_t at = v + dv * r;
            SnapToCentre(at);
            BlendClamped(dst, count, s, {(int64_t(x) << 16) + (wx << 8), at, 0x10000, 0}, t);
        }
        return;
    }
    thread_local RowScratch scratch;
    const __m128i z = _mm_setzero_si128(), right = _mm_set1_epi16(short(wx)),
                  left = _mm_set1_epi16(short(256 - wx));
    // Four pixels' pairs at p: texels p[0..4].
    auto four = [&](uint64_t* out, const uint32_t* p) STAGE_SPANS_INLINE {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        auto lerp = [&](__m128i l, __m128i r) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(l, left), _mm_mullo_epi16(r, right)), 8);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         lerp(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2),
                         lerp(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z)));
    };
    Rows(dst, stride, rows, count, s, v, dv, t, true, scratch.rows,
         [&](uint64_t* out, const uint32_t* row) {
             const uint32_t* p = row + x;
             for (int i = 0; i + 4 <= count; i += 4) four(out + i, p + i);
             if (count % 4) four(out + count - 4, p + count - 4);
         });
}

#else

void BlendUnitStepRows(uint32_t* dst, size_t stride, int rows, int count, const Source& s, int x,
                       uint32_t wx, int64_t v, int64_t dv, const Tint& t) {
    for (int r = 0; r < rows; ++r, dst += stride) {
        int64_t at = v + dv * r;
        SnapToCentre(at);
        BlendClamped(dst, count, s, {(int64_t(x) << 16) + (wx << 8), at, 0x10000, 0}, t);
    }
}

void BlendScaledRows(uint32_t* dst, size_t stride, int rows, int count, const Source& s,
                     int64_t u, int64_t du, int64_t v, int64_t dv, const Tint& t, bool snapRows) {
    for (int r = 0; r < rows; ++r, dst += stride) {
        int64_t at = v + dv * r;
        if (snapRows) SnapToCentre(at);
        BlendClamped(dst, count, s, {u, at, du, 0}, t);
    }
}

#endif

}  // namespace stage::spans
