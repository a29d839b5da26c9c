/*
 * Turns straight RGBA bytes into premultiplied texels and picks, draw by draw, which copy of them
 * the rasterizer samples. Load fills level 0; ViewFor measures how much a triangle shrinks the
 * texture and answers with a view of level 0, the size-class copy, a steady-size copy or a halved
 * level, making copies on demand. Making the size-class copy can free level 0, after which a draw
 * that needs it gets a view without texels until Restore refills it. Views point into the vectors
 * held here, so they are good just as long as the copy behind them.
 */
#include "stage/render/soft_texture.h"

#include <algorithm>
#include <cmath>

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

// Each texel of `out` the average of a 2x2 block of `in` (edge texels repeated).
void Halve(const SoftTexture& in, SoftTexture& out) {
    // Rounded up so an odd last column or row survives: width 5 gives 3, and the third column
    // reads texel 4 twice.
    out.width = std::max(1, (in.width + 1) / 2);
    out.height = std::max(1, (in.height + 1) / 2);
    out.texels.resize(size_t(out.width) * out.height);
    const bool mask = !in.coverage.empty();
    if (mask) out.coverage.resize(out.texels.size());
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, in.height - 1), y1 = std::min(2 * y + 1, in.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, in.width - 1), x1 = std::min(2 * x + 1, in.width - 1);
            const uint32_t q[4] = {
                in.texels[size_t(y0) * in.width + x0], in.texels[size_t(y0) * in.width + x1],
                in.texels[size_t(y1) * in.width + x0], in.texels[size_t(y1) * in.width + x1]};
            uint32_t p = 0;
            for (int k = 0; k < 4; ++k) {
                // Starting at 2 makes the division by 4 round to nearest: 1, 1, 0, 0 gives 4 / 4 =
                // 1. All channels round alike, so colour stays at or below alpha, as premultiplied
                // texels require.
                uint32_t sum = 2;
                for (uint32_t t : q) sum += (t >> (8 * k)) & 0xff;
                p |= (sum / 4) << (8 * k);
            }
            out.texels[size_t(y) * out.width + x] = p;
            if (mask) out.coverage[size_t(y) * out.width + x] = uint8_t(p >> 24);
        }
    }
}

// `in` shrunk to out.width x out.height, each texel the area average of what it covers.
void Shrink(const SoftTexture& in, SoftTexture& out) {
    const int w = out.width, h = out.height;
    // Source spans of each output column (and row): first texel, count, weights summing to 1.
    struct Tap {
        int first = 0;
        std::vector<float> weights;
    };
    // Splits `from` texels evenly among `to` outputs, weighting by overlap. For 3 to 2, k is 1.5:
    // output 0 takes texels 0 and 1 with weights 0.667 and 0.333, output 1 takes texels 1 and 2
    // with 0.333 and 0.667. The test s < from stops a span end rounded past the source from adding
    // a texel that does not exist.
    auto taps = [](int from, int to) {
        std::vector<Tap> result(static_cast<size_t>(to));
        const double k = double(from) / to;
        for (int i = 0; i < to; ++i) {
            const double a = i * k, b = (i + 1) * k;
            Tap& t = result[size_t(i)];
            t.first = int(a);
            for (int s = t.first; s < from && s < b; ++s)
                t.weights.push_back(
                    float((std::min<double>(s + 1, b) - std::max<double>(s, a)) / k));
        }
        return result;
    };
    const auto cols = taps(in.width, w), rows = taps(in.height, h);
    std::vector<float> line(size_t(in.width) * 4);
    out.texels.assign(size_t(w) * h, 0);
    const bool mask = !in.coverage.empty();
    out.coverage.assign(mask ? out.texels.size() : 0, 0);
    for (int y = 0; y < h; ++y) {
        // The filter is separable: the source rows are first averaged into one full-width line,
        // then the columns of that line are averaged into output texels.
        std::fill(line.begin(), line.end(), 0.0f);
        const Tap& r = rows[size_t(y)];
        for (size_t k = 0; k < r.weights.size(); ++k) {
            const uint32_t* src = &in.texels[size_t(r.first + int(k)) * in.width];
            const float wk = r.weights[k];
            for (int x = 0; x < in.width; ++x)
                for (int c = 0; c < 4; ++c)
                    line[size_t(x) * 4 + c] += wk * float((src[x] >> (8 * c)) & 0xff);
        }
        for (int x = 0; x < w; ++x) {
            const Tap& t = cols[size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k)
                for (int c = 0; c < 4; ++c)
                    acc[c] += t.weights[k] * line[size_t(t.first + int(k)) * 4 + c];
            uint32_t p = 0;
            // Alpha is rounded first because it caps the colours below; float error could
            // otherwise leave a channel above alpha and break the premultiplied form.
            const uint32_t a = uint32_t(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
            for (int c = 0; c < 3; ++c)
                p |= std::min(a, uint32_t(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f))) << (8 * c);
            p |= a << 24;
            out.texels[size_t(y) * w + x] = p;
            if (mask) out.coverage[size_t(y) * w + x] = uint8_t(a);
        }
    }
}

std::unique_ptr<SoftTexture> Shrunk(const SoftTexture& in, int w, int h) {
    auto out = std::make_unique<SoftTexture>();
    // Shrink takes its target size from the output, so this has to be set first.
    out->width = w;
    out->height = h;
    Shrink(in, *out);
    return out;
}

}  // namespace

// The size must be set before Fill, which sizes the texels from it. Clearing both flags lets level
// 0 be freed again for the new picture.
void SoftTexture::Load(const std::vector<uint8_t>& straight, int w, int h) {
    width = w;
    height = h;
    levels_.clear();
    sized_.reset();
    steady_.reset();
    wantCount_ = 0;
    released_ = keepBase_ = false;
    Fill(straight);
}

void SoftTexture::Prepare(const std::vector<uint8_t>& straight, int w, int h, double classRatio) {
    Load(straight, w, h);
    // Same 1.05 threshold and one-texel test as ViewFor, which sends one-texel-wide or -high
    // textures to level 0 and so needs it kept.
    if (classRatio > 1.05 && width > 1 && height > 1) MakeSized(classRatio);
}

void SoftTexture::Restore(const std::vector<uint8_t>& straight) {
    Fill(straight);
    released_ = false;
    // After one refill level 0 stays, so draws alternating between the size class and other sizes
    // do not free and refill it over and over.
    keepBase_ = true;
}

bool SoftTexture::Fill(const std::vector<uint8_t>& straight) {
    texels.assign(size_t(std::max(0, width)) * size_t(std::max(0, height)), 0);
    const size_t given = std::min(texels.size(), straight.size() / 4);
    // Too few bytes leave the remaining texels transparent and rule out a mask.
    bool mask = given == texels.size();
    for (size_t i = 0; i < given; ++i) {
        const uint8_t* p = &straight[i * 4];
        uint32_t a = p[3];
        texels[i] = Pack((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
        // The product repeats alpha in all four bytes (0x80 gives 0x80808080), so the texel passes
        // when every channel equals alpha.
        mask = mask && texels[i] == a * 0x01010101u;
    }
    coverage.clear();
    if (!mask || texels.empty()) return false;
    coverage.resize(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) coverage[i] = uint8_t(texels[i] >> 24);
    return true;
}

SoftImage SoftTexture::Base() {
    if (released_) return {};
    // A view of level 0 may still be waiting to be drawn, so from here on MakeSized must not free
    // it.
    keepBase_ = true;
    return View();
}

// The rounding must match MakeSized exactly, or the copy would look out of date and be made again
// on every draw.
bool SoftTexture::AtSizeClass(double classRatio) const {
    return sized_ && sized_->width == std::max(1, int(std::lround(width / classRatio))) &&
           sized_->height == std::max(1, int(std::lround(height / classRatio)));
}

void SoftTexture::MakeSized(double classRatio) {
    sized_ = Shrunk(*this, std::max(1, int(std::lround(width / classRatio))),
                    std::max(1, int(std::lround(height / classRatio))));
    if (!keepBase_ && levels_.empty()) {  // most art is only ever drawn at this size
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity. Width and height stay, since ViewFor still measures against them.
        std::vector<uint32_t>().swap(texels);
        std::vector<uint8_t>().swap(coverage);
        released_ = true;
    }
}

SoftImage SoftTexture::ViewFor(const RenderVertex* v, const int* indices, int indexCount,
                               double classRatio) {
    if (indexCount < 3 || width <= 1 || height <= 1) return Base();
    // Just the first triangle is measured; its shrinking decides for the whole index list.
    const Shrinking m = Minification(v[indices[0]], v[indices[1]], v[indices[2]], width, height);
    const double rho = m.steepest;
    // Within 3 percent of the class: for a ratio of 2, a steepness between 1.94 and 2.06.
    if (classRatio > 1.05 && std::fabs(rho / classRatio - 1) < 0.03) {
        // Drawn at the window's size class: from a copy made at that size, drawn about 1:1.
        if (!AtSizeClass(classRatio)) {
            if (released_) return {};
            MakeSized(classRatio);
        }
        return sized_->View();
    }
    // Small art shrunk by any amount, large art by less than twofold (halves are cheaper to
    // make): after a few draws at one size, from a copy at that size.
    const double most = size_t(width) * size_t(height) <= kSmallTexels ? 64 : 2;
    if (m.u > 1.05 && m.u < most && m.v > 1.05 && m.v < most) {
        // The axes shrink separately: 300 x 200 with m.u = 1.5 and m.v = 1.25 asks for a 200 x 160
        // copy.
        const int w = std::max(1, int(std::lround(width / m.u)));
        const int h = std::max(1, int(std::lround(height / m.v)));
        if (steady_ && steady_->width == w && steady_->height == h) return steady_->View();
        // The rest needs level 0: ask for it before counting, so a draw is counted once.
        if (released_) return {};
        if (w != wantW_ || h != wantH_) {
            wantW_ = w;
            wantH_ = h;
            wantCount_ = 0;
        }
        // The third counted draw at one size makes the copy; the two before it fall through to
        // level 0 or a halved level.
        if (++wantCount_ >= kSteadyDraws) {
            if (steady_) retired_.push_back(std::move(steady_));
            steady_ = Shrunk(*this, w, h);
            return steady_->View();
        }
    }
    // Written as a negation so that a NaN also ends at level 0 and does not reach log2.
    if (!(rho >= 2)) return Base();
    if (released_) return {};
    // Rounded down to stay at or above one texel per pixel: 5 gives level 2, a quarter of the
    // size, still drawn at 1.25 texels per pixel.
    const int want = int(std::floor(std::log2(std::min(rho, 65536.0))));
    const SoftTexture* level = this;
    // Each level is halved from the one before it, so missing ones are made in order. They live on
    // the heap, so `level` stays valid when the vector grows.
    for (int k = 0; k < want && level->width > 1 && level->height > 1; ++k) {
        if (size_t(k) >= levels_.size()) {
            auto next = std::make_unique<SoftTexture>();
            Halve(*level, *next);
            levels_.push_back(std::move(next));
        }
        level = levels_[size_t(k)].get();
    }
    return level->View();
}

}  // namespace stage
