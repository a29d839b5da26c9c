#include "stage/render/soft_texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "stage/render/large_buffer.h"
#include "stage/render/soft_spans.h"

namespace stage {
namespace {

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// How triangle (a, b, c) shrinks a w x h texture: texels per output pixel along the
// steeper output axis, and along each texture axis.
struct Shrinking {
    double steepest = 1, u = 1, v = 1;
};
// Inverts the triangle's linear map from output pixels to texels. With a = (0, 0), b = (100, 0), c
// = (0, 100) and the whole of a 200 x 200 texture laid over those legs, det is 10000, dudx and
// dvdy are 2 and the cross terms 0, so all three results are 2.
Shrinking Minification(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int w,
                       int h) {
    const double x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
    const double det = x1 * y2 - x2 * y1;
    // A triangle with next to no area has no usable inverse; it counts as unshrunk (1, 1, 1).
    if (std::fabs(det) < 1e-6) return {};
    const double u1 = (b.u - a.u) * w, v1 = (b.v - a.v) * h, u2 = (c.u - a.u) * w,
                 v2 = (c.v - a.v) * h;
    const double dudx = (u1 * y2 - u2 * y1) / det, dudy = (u2 * x1 - u1 * x2) / det;
    const double dvdx = (v1 * y2 - v2 * y1) / det, dvdy = (v2 * x1 - v1 * x2) / det;
    return {std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy)), std::hypot(dudx, dudy),
            std::hypot(dvdx, dvdy)};
}

// Each texel of `out` the average of a 2x2 block of `in` (edge texels repeated), rows in
// parts of `run`.
void Halve(const SoftTexture& in, SoftTexture& out, const PartRunner& run) {
    out.width = std::max(1, (in.width + 1) / 2);
    out.height = std::max(1, (in.height + 1) / 2);
    TexelPool::Take(out.texels, size_t(out.width) * out.height);  // every texel written below
    const bool mask = !in.coverage.empty();
    if (mask) out.coverage.resize(out.texels.size());
    ForRowBands(out.height, run, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const int y0 = std::min(2 * y, in.height - 1), y1 = std::min(2 * y + 1, in.height - 1);
            const uint32_t* r0 = &in.texels[size_t(y0) * in.width];
            const uint32_t* r1 = &in.texels[size_t(y1) * in.width];
            uint32_t* dst = &out.texels[size_t(y) * out.width];
            for (int x = 0; x < out.width; ++x) {
                const int x0 = std::min(2 * x, in.width - 1), x1 = std::min(2 * x + 1, in.width - 1);
                const uint32_t q[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
                uint32_t p = 0;
                for (int k = 0; k < 4; ++k) {
                    uint32_t sum = 2;
                    for (uint32_t t : q) sum += (t >> (8 * k)) & 0xff;
                    p |= (sum / 4) << (8 * k);
                }
                dst[x] = p;
                if (mask) out.coverage[size_t(y) * out.width + x] = uint8_t(p >> 24);
            }
        }
    });
}

// Source spans of each output column (or row): first texel, weights summing to 1.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> result(static_cast<size_t>(to));
    const double k = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * k, b = (i + 1) * k;
        Tap& t = result[size_t(i)];
        t.first = int(a);
        for (int s = t.first; s < from && s < b; ++s)
            t.weights.push_back(float((std::min<double>(s + 1, b) - std::max<double>(s, a)) / k));
    }
    return result;
}

// Four channels as one vector: the sums below are the same per channel, done four at once.
typedef float Channels __attribute__((vector_size(16)));
typedef int32_t ChannelInts __attribute__((vector_size(16)));
typedef uint8_t ChannelBytes __attribute__((vector_size(4)));

inline Channels Unpack(uint32_t t) {
    ChannelBytes b;
    std::memcpy(&b, &t, 4);
    return __builtin_convertvector(b, Channels);
}

// Rounded and clamped to bytes, colour no more than alpha (premultiplied).
inline uint32_t PackRounded(Channels acc) {
    const Channels zero = {0, 0, 0, 0}, top = {255, 255, 255, 255};
    Channels v = acc + 0.5f;
    v = v < zero ? zero : (top < v ? top : v);
    ChannelInts c = __builtin_convertvector(v, ChannelInts);
    const ChannelInts a = {c[3], c[3], c[3], c[3]};
    c = c < a ? c : a;
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
}

// Rows [y0, y1) of `in` shrunk to out.width x out.height, each texel the area average of
// what it covers; `out`'s texels (and coverage, for a mask) are already sized.
void ShrinkRows(const SoftTexture& in, SoftTexture& out, const std::vector<Tap>& cols,
                const std::vector<Tap>& rows, int y0, int y1) {
    const int w = out.width;
    std::vector<Channels> line(size_t(in.width));
    std::vector<const uint32_t*> src;
    const bool mask = !in.coverage.empty();
    for (int y = y0; y < y1; ++y) {
        const Tap& r = rows[size_t(y)];
        const size_t taps = r.weights.size();
        src.clear();
        for (size_t k = 0; k < taps; ++k)
            src.push_back(&in.texels[size_t(r.first + int(k)) * in.width]);
        // Each column's rows summed in order, as adding them row by row would.
        for (int x = 0; x < in.width; ++x) {
            Channels sum = {0, 0, 0, 0};
            if (taps > 0) sum = r.weights[0] * Unpack(src[0][x]);
            for (size_t k = 1; k < taps; ++k) sum += r.weights[k] * Unpack(src[k][x]);
            line[size_t(x)] = sum;
        }
        for (int x = 0; x < w; ++x) {
            const Tap& t = cols[size_t(x)];
            Channels acc = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k)
                acc += t.weights[k] * line[size_t(t.first + int(k))];
            const uint32_t p = PackRounded(acc);
            out.texels[size_t(y) * w + x] = p;
            if (mask) out.coverage[size_t(y) * w + x] = uint8_t(p >> 24);
        }
    }
}

std::unique_ptr<SoftTexture> Shrunk(const SoftTexture& in, int w, int h,
                                    const PartRunner& run = {}) {
    auto out = std::make_unique<SoftTexture>();
    out->width = w;
    out->height = h;
    TexelPool::Take(out->texels, size_t(w) * h);  // every texel written below
    out->coverage.assign(in.coverage.empty() ? 0 : out->texels.size(), 0);
    const auto cols = Taps(in.width, w), rows = Taps(in.height, h);
    ForRowBands(h, run, [&](int y0, int y1) { ShrinkRows(in, *out, cols, rows, y0, y1); });
    return out;
}

// `in` enlarged to w x h (at least its size) with the bilinear filter a draw magnifying it
// would use: each texel the sample at its centre mapped back into `in`, edges repeated.
std::unique_ptr<SoftTexture> Enlarged(const SoftTexture& in, int w, int h,
                                      const PartRunner& run = {}) {
    auto out = std::make_unique<SoftTexture>();
    out->width = w;
    out->height = h;
    TexelPool::Take(out->texels, size_t(w) * h);
    const bool mask = !in.coverage.empty();
    out->coverage.assign(mask ? out->texels.size() : 0, 0);
    const spans::Source src{in.texels.data(), mask ? in.coverage.data() : nullptr, in.width,
                            in.height};
    const double kx = double(in.width) / w, ky = double(in.height) / h;
    auto fixed = [](double t) { return int64_t(std::llround(t * 65536.0)); };
    const spans::Walk row{fixed(0.5 * kx - 0.5), 0, fixed(kx), 0};
    ForRowBands(h, run, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uint32_t* dst = &out->texels[size_t(y) * w];
            std::fill_n(dst, w, 0u);  // blended over clear: the samples themselves
            spans::Walk walk = row;
            walk.v = fixed((y + 0.5) * ky - 0.5);
            spans::BlendSpan(dst, w, src, walk, spans::Tint{}, 0, w);
            if (mask)
                for (int x = 0; x < w; ++x) out->coverage[size_t(y) * w + x] = uint8_t(dst[x] >> 24);
        }
    });
    return out;
}

// `in` at w x h: shrunk by area averages, enlarged bilinearly, along each axis.
std::unique_ptr<SoftTexture> Resized(const SoftTexture& in, int w, int h,
                                     const PartRunner& run = {}) {
    if (w <= in.width && h <= in.height) return Shrunk(in, w, h, run);
    if (w >= in.width && h >= in.height) return Enlarged(in, w, h, run);
    return Enlarged(*Shrunk(in, std::min(w, in.width), std::min(h, in.height), run), w, h, run);
}

}  // namespace

bool SoftTexture::Opaque() const {
    if (opaque_ < 0)
        opaque_ = !texels.empty() && std::all_of(texels.begin(), texels.end(),
                                                 [](uint32_t t) { return (t >> 24) == 255; });
    return opaque_ > 0;
}

void SoftTexture::Reset(int w, int h) {
    width = w;
    height = h;
    opaque_ = -1;
    levels_.clear();
    sized_.reset();
    steady_.reset();
    wantCount_ = 0;
    released_ = keepBase_ = restored_ = baseNeeded_ = false;
}

void SoftTexture::Load(const std::vector<uint8_t>& straight, int w, int h, const PartRunner& run) {
    Reset(w, h);
    Fill(straight, run);
}

void SoftTexture::LoadWith(int w, int h, const Writer& write) {
    Reset(w, h);
    FillWith(write);
}

void SoftTexture::Prepare(std::vector<uint8_t>&& straight, int w, int h, double classRatio,
                          const PartRunner& run) {
    Load(straight, w, h, run);
    std::vector<uint8_t>().swap(straight);
    SizeForClass(classRatio, run);
}

void SoftTexture::PrepareWith(int w, int h, const Writer& write, double classRatio,
                              const PartRunner& run) {
    LoadWith(w, h, write);
    SizeForClass(classRatio, run);
}

void SoftTexture::SizeForClass(double classRatio, const PartRunner& run) {
    if (HasSizeClass(classRatio) && width > 1 && height > 1) MakeSized(classRatio, run);
}

void SoftTexture::Restore(const std::vector<uint8_t>& straight) {
    Fill(straight);
    released_ = false;
    keepBase_ = restored_ = true;
}

void SoftTexture::RestoreWith(const Writer& write) {
    FillWith(write);
    released_ = false;
    keepBase_ = restored_ = true;
}

void SoftTexture::ReleaseRetired(bool mayLetBaseGo) {
    for (auto& copy : retired_) TexelPool::Give(copy->texels);
    retired_.clear();
    // Level 0 no draw of this frame drew from: the copies it was needed for are made, and
    // restoring it again gives the same texels.
    if (mayLetBaseGo && !released_ && !baseNeeded_ &&
        (sized_ || steady_ || !levels_.empty()))
        LetBaseGo(true);
    baseNeeded_ = false;
}

void SoftTexture::LetBaseGo(bool keepBuffer) {
    if (keepBuffer)
        TexelPool::Give(texels);
    else
        std::vector<uint32_t>().swap(texels);
    std::vector<uint8_t>().swap(coverage);
    opaque_ = -1;
    released_ = true;
    keepBase_ = restored_ = false;
}

void SoftTexture::TakeTexels() {
    TexelPool::Take(texels, size_t(std::max(0, width)) * size_t(std::max(0, height)));
}

bool SoftTexture::Fill(const std::vector<uint8_t>& straight, const PartRunner& run) {
    TakeTexels();
    opaque_ = -1;
    const size_t given = std::min(texels.size(), straight.size() / 4);
    std::atomic<bool> grey = given == texels.size();
    ForRowBands(height, run, [&](int y0, int y1) {
        if (!PremultiplyRows(straight.data(), given, y0, y1)) grey = false;
    });
    std::fill(texels.begin() + ptrdiff_t(given), texels.end(), 0u);  // beyond what was given
    return SetCoverage(grey);
}

void SoftTexture::FillWith(const Writer& write) {
    TakeTexels();  // its old texels are overwritten, row by row, as the writer hands them over
    opaque_ = -1;
    auto* bytes = reinterpret_cast<uint8_t*>(texels.data());
    // Per row, as the writer may hand rows over again after a failed attempt.
    std::vector<char> grey(size_t(std::max(0, height)), 0), written(grey.size(), 0);
    write(bytes, [&](int y0, int y1) {
        const bool g = PremultiplyRows(bytes, texels.size(), y0, y1);
        std::fill(grey.begin() + y0, grey.begin() + y1, char(g));
        std::fill(written.begin() + y0, written.begin() + y1, char(1));
    });
    // Rows never handed over are clear, never what the memory held before.
    const size_t w = size_t(std::max(0, width));
    for (size_t y = 0; y < written.size(); ++y)
        if (!written[y]) {
            std::fill_n(texels.begin() + ptrdiff_t(y * w), w, 0u);
            grey[y] = 1;
        }
    SetCoverage(std::all_of(grey.begin(), grey.end(), [](char g) { return g != 0; }));
}

bool SoftTexture::PremultiplyRows(const uint8_t* straight, size_t given, int y0, int y1) {
    const size_t w = size_t(std::max(1, width));
    bool grey = true;
    for (size_t i = size_t(y0) * w, end = std::min(given, size_t(y1) * w); i < end; ++i) {
        const uint8_t* p = &straight[i * 4];  // may be texel i itself: read before written
        uint32_t a = p[3];
        texels[i] = Pack((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
        grey = grey && texels[i] == a * 0x01010101u;
    }
    return grey;
}

bool SoftTexture::SetCoverage(bool allGrey) {
    coverage.clear();
    if (!allGrey || texels.empty()) return false;
    coverage.resize(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) coverage[i] = uint8_t(texels[i] >> 24);
    return true;
}

size_t SoftTexture::MemoryBytes() const {
    size_t n = texels.capacity() * 4 + coverage.capacity();
    for (const auto& level : levels_) n += level->MemoryBytes();
    for (const auto* copy : {sized_.get(), steady_.get()})
        if (copy) n += copy->MemoryBytes();
    return n;
}

SoftImage SoftTexture::Base() {
    baseNeeded_ = true;
    if (released_) return {};
    keepBase_ = true;
    return View();
}

// The rounding must match MakeSized exactly, or the copy would look out of date and be made again
// on every draw.
bool SoftTexture::AtSizeClass(double classRatio) const {
    return sized_ && sized_->width == std::max(1, int(std::lround(width / classRatio))) &&
           sized_->height == std::max(1, int(std::lround(height / classRatio)));
}

bool SoftTexture::HasSizeClass(double classRatio) {
    return classRatio > 1.05 || classRatio < 0.95;
}

void SoftTexture::MakeSized(double classRatio, const PartRunner& run) {
    const int w = std::max(1, int(std::lround(width / classRatio)));
    const int h = std::max(1, int(std::lround(height / classRatio)));
    sized_ = Resized(*this, w, h, run);
    // Most art is only ever drawn at this size: its memory goes back to the system.
    if (!keepBase_ && levels_.empty()) LetBaseGo(false);
}

SoftImage SoftTexture::ViewFor(const RenderVertex* v, const int* indices, int indexCount,
                               double classRatio, const PartRunner& run) {
    if (indexCount < 3 || width <= 1 || height <= 1) return Base();
    const Shrinking m = Minification(v[indices[0]], v[indices[1]], v[indices[2]], width, height);
    const double rho = m.steepest;
    if (HasSizeClass(classRatio) && std::fabs(rho / classRatio - 1) < 0.03) {
        // Drawn at the window's size class: from a copy made at that size, drawn about 1:1.
        if (!AtSizeClass(classRatio)) {
            if (released_) {
                baseNeeded_ = true;
                return {};
            }
            MakeSized(classRatio, run);  // level 0 copied from, not drawn
        }
        return sized_->View();
    }
    // Small art shrunk by any amount, large art by less than twofold (halves are cheaper to
    // make): after a few draws at one size, from a copy at that size. Above 1080 rows
    // (where art would mostly be magnified) any steady size other than its own is copied,
    // enlarged or shrunk along each axis.
    const double most = size_t(width) * size_t(height) <= kSmallTexels ? 64 : 2;
    const int w = std::max(1, int(std::lround(width / m.u)));
    const int h = std::max(1, int(std::lround(height / m.v)));
    const bool steady =
        classRatio < 0.95
            ? m.u > 0.125 && m.u < most && m.v > 0.125 && m.v < most &&
                  (w != width || h != height) && size_t(w) * size_t(h) <= kLargestCopy
            : m.u > 1.05 && m.u < most && m.v > 1.05 && m.v < most;
    if (steady) {
        if (steady_ && steady_->width == w && steady_->height == h) return steady_->View();
        // The rest needs level 0: ask for it before counting, so a draw is counted once.
        const bool drawnFromBase = baseNeeded_;
        baseNeeded_ = true;
        if (released_) return {};
        if (w != wantW_ || h != wantH_) {
            wantW_ = w;
            wantH_ = h;
            wantCount_ = 0;
        }
        if (++wantCount_ >= kSteadyDraws) {
            if (steady_) retired_.push_back(std::move(steady_));
            steady_ = Resized(*this, w, h, run);
            baseNeeded_ = drawnFromBase;  // level 0 copied from, not drawn
            return steady_->View();
        }
    }
    if (!(rho >= 2)) return Base();
    const int want = int(std::floor(std::log2(std::min(rho, 65536.0))));
    // Halves made already are drawn from without level 0, which may have been let go.
    if (want > 0 && levels_.size() >= size_t(want)) return levels_[size_t(want) - 1]->View();
    if (released_) {
        baseNeeded_ = true;
        return {};
    }
    const SoftTexture* level = this;
    for (int k = 0; k < want && level->width > 1 && level->height > 1; ++k) {
        if (size_t(k) >= levels_.size()) {
            auto next = std::make_unique<SoftTexture>();
            Halve(*level, *next, run);
            levels_.push_back(std::move(next));
        }
        level = levels_[size_t(k)].get();
    }
    return level->View();
}

}  // namespace stage
