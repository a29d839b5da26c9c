/*
 * Records a frame's draws with copies of their geometry, then compares two such records to find
 * the pixels to draw again. Add stores each draw with its bounds and a hash; FrameDamage walks
 * both lists in step, matches draws through Same, and collects boxes for those without a match in
 * order. MergeBoxes turns that pile into a short list or the whole frame. The boxes lean towards
 * too large, since extra area costs only time while a missed change would leave old pixels
 * standing.
 */
#include "stage/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {
namespace {

constexpr size_t kMaxBoxes = 8;
constexpr double kFullShare = 0.5;
constexpr int64_t kMergeSlack = 64 * 64;  // pixels a merge may add for free

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = Mix(h, v);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    // At most 7 bytes are left here. Their number goes into the top byte, so three zero bytes and
    // four zero bytes hash differently.
    return Mix(h, tail ^ (uint64_t(size) << 56));
}

int64_t Area(const PixelBox& b) {
    // An inverted box, as clipping leaves for a draw outside its clip, counts as 0. The width is
    // widened to 64 bits before the multiplication.
    return b.x1 > b.x0 && b.y1 > b.y0 ? int64_t(b.x1 - b.x0) * (b.y1 - b.y0) : 0;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    // The x1 and y1 edges are exclusive, so boxes that only share an edge don't overlap.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// What merging costs: pixels the union adds over the two boxes.
int64_t MergeCost(const PixelBox& a, const PixelBox& b) {
    // Two 10x10 boxes side by side with a gap of 10 have a 30x10 union: 300 - 100 - 100 = 100
    // pixels added. The cost is negative when the boxes overlap enough.
    return Area(Union(a, b)) - Area(a) - Area(b);
}

bool WorthMerging(const PixelBox& a, const PixelBox& b) {
    return Overlap(a, b) || MergeCost(a, b) <= kMergeSlack;
}

// Vertex positions covered (the `count` vertices `at` gives), a pixel of slack each side
// (snapping rounds to 1/16 pixel), inside the clip.
template <typename At>
PixelBox BoundsOf(const At& at, int count, const PixelBox& clip) {
    // Needs at least one vertex, as the first one seeds the bounds.
    float x0 = at(0).x, y0 = at(0).y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const RenderVertex& v = at(i);
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Bounds that come out infinite or NaN can't be placed, so the draw is taken to touch its
    // whole clip.
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
        return clip;
    // Clamped before the conversion, because a float beyond the range of int has no defined
    // result.
    auto pixel = [](float f, int slack) {
        return int(std::clamp(double(f), -1.0e6, 1.0e6)) + slack;
    };
    // The upper slack is 2 because that edge is exclusive: x from 3.2 to 7.5 gives x0 = 3 - 1 = 2
    // and x1 = 8 + 2 = 10, so pixels 2 to 9.
    PixelBox b{pixel(std::floor(x0), -1), pixel(std::floor(y0), -1), pixel(std::ceil(x1), 2),
               pixel(std::ceil(y1), 2)};
    b.x0 = std::max(b.x0, clip.x0);
    b.y0 = std::max(b.y0, clip.y0);
    b.x1 = std::min(b.x1, clip.x1);
    b.y1 = std::min(b.y1, clip.y1);
    return b;
}

}  // namespace

void FrameDraws::Clear() {
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameDraws::Add(const SoftImage& image, uint64_t source, const PixelBox& clip,
                     const RenderVertex* vertices, int vertexCount, const int* indices,
                     int indexCount) {
    RecordedDraw d;
    d.image = image;
    d.source = source;
    d.clip = clip;
    d.bounds = BoundsOf([&](int i) -> const RenderVertex& { return vertices[i]; }, vertexCount,
                        clip);
    // Offsets, not pointers: the shared arrays may move as later draws are added.
    d.vertex = vertices_.size();
    d.index = indices_.size();
    d.vertexCount = vertexCount;
    d.indexCount = indexCount;
    uint64_t h = Mix(source, reinterpret_cast<uintptr_t>(image.texels));
    h = Mix(h, reinterpret_cast<uintptr_t>(image.coverage));
    h = Mix(h, (uint64_t(uint32_t(image.width)) << 32) | uint32_t(image.height));
    const int box[4] = {clip.x0, clip.y0, clip.x1, clip.y1};
    h = HashBytes(h, box, sizeof box);
    h = HashBytes(h, vertices, sizeof(RenderVertex) * size_t(vertexCount));
    d.hash = HashBytes(h, indices, sizeof(int) * size_t(indexCount));
    draws_.push_back(d);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
}

bool FrameDraws::Same(const RecordedDraw& a, const FrameDraws& other,
                      const RecordedDraw& b) const {
    // The hash turns away most differing draws cheaply, but equal hashes prove nothing, so the
    // fields and then the geometry are compared in full. The counts must match before the memcmp
    // calls, which use those of `a` for both sides.
    if (a.hash != b.hash || a.source != b.source || a.image.texels != b.image.texels ||
        a.image.coverage != b.image.coverage || a.image.width != b.image.width ||
        a.image.height != b.image.height || a.clip.x0 != b.clip.x0 || a.clip.y0 != b.clip.y0 ||
        a.clip.x1 != b.clip.x1 || a.clip.y1 != b.clip.y1 || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount)
        return false;
    return std::memcmp(Vertices(a), other.Vertices(b), sizeof(RenderVertex) * a.vertexCount) ==
               0 &&
           std::memcmp(Indices(a), other.Indices(b), sizeof(int) * a.indexCount) == 0;
}

std::vector<PixelBox> FrameDamage(const FrameDraws& prev, const FrameDraws& next, int width,
                                  int height) {
    // Draws kept in both frames, in order; everything else (gone, new, changed, moved out
    // of order) is damage, where it is drawn now and where it was drawn before.
    const auto& was = prev.Draws();
    const auto& now = next.Draws();
    std::vector<PixelBox> boxes;
    std::vector<uint32_t> byHash;  // earlier draws by hash, then position; made when needed
    // Finds the first earlier draw at position `from` or later that equals `d`, or was.size() if
    // there is none. Sorting by hash and then position lets one binary search skip those already
    // passed.
    auto later = [&](size_t from, const RecordedDraw& d) {
        if (byHash.empty()) {
            byHash.resize(was.size());
            for (size_t i = 0; i < was.size(); ++i) byHash[i] = uint32_t(i);
            std::sort(byHash.begin(), byHash.end(), [&](uint32_t a, uint32_t b) {
                return was[a].hash != was[b].hash ? was[a].hash < was[b].hash : a < b;
            });
        }
        auto it = std::lower_bound(byHash.begin(), byHash.end(), from, [&](uint32_t k, size_t f) {
            return was[k].hash != d.hash ? was[k].hash < d.hash : k < f;
        });
        for (; it != byHash.end() && was[*it].hash == d.hash; ++it)
            if (next.Same(d, prev, was[*it])) return size_t(*it);
        return was.size();
    };
    // Damage adding up to more than twice the frame is the whole frame: no need to go on.
    const int64_t enough = 2 * int64_t(width) * height;
    int64_t damaged = 0;
    auto box = [&](const PixelBox& b) {
        boxes.push_back(b);
        damaged += Area(b);
    };
    // A large draw of many triangles (particles spread over the frame) by its triangles.
    const int64_t large = int64_t(width) * height / 32;
    auto damage = [&](const FrameDraws& frame, const RecordedDraw& d) {
        // Up to two triangles, or bounds of at most 1/32 of the frame (64,800 pixels at
        // 1920x1080), stay one box; splitting them would gain little.
        if (d.indexCount <= 6 || Area(d.bounds) <= large) return box(d.bounds);
        const RenderVertex* v = frame.Vertices(d);
        const int* index = frame.Indices(d);
        for (int t = 0; t + 2 < d.indexCount; t += 3)
            box(BoundsOf([&](int k) -> const RenderVertex& { return v[index[t + k]]; }, 3,
                         d.clip));
    };
    size_t i = 0;
    for (const RecordedDraw& d : now) {
        // Overlapping boxes count more than once in this sum, so the frame may not be fully
        // covered, but redrawing all of it is still correct.
        if (damaged > enough) return {PixelBox{0, 0, width, height}};
        if (i < was.size() && next.Same(d, prev, was[i])) {
            ++i;
            continue;
        }
        // Kept further on: the draws before it went (or moved); unless those cover more
        // than this one, which is then taken as new.
        const size_t k = i < was.size() ? later(i, d) : was.size();
        int64_t skipped = 0;
        // With A B C before and A C now, C is found past B. If B's area is no more than C's, B is
        // damaged and C is kept; otherwise C is damaged as new and B stays next in line. The sum
        // stops as soon as it is too large.
        for (size_t s = i; s < k && skipped <= Area(d.bounds); ++s) skipped += Area(was[s].bounds);
        if (k == was.size() || skipped > Area(d.bounds)) {
            damage(next, d);
            continue;
        }
        for (; i < k; ++i) damage(prev, was[i]);
        ++i;
    }
    // Earlier draws that nothing in the new frame reached are gone, so their old pixels need
    // redrawing.
    for (; i < was.size(); ++i) damage(prev, was[i]);
    return MergeBoxes(std::move(boxes), width, height, kMaxBoxes, kFullShare);
}

std::vector<PixelBox> MergeBoxes(std::vector<PixelBox> boxes, int width, int height, size_t limit,
                                 double fullShare) {
    const PixelBox frame{0, 0, width, height};
    std::vector<PixelBox> out;
    for (PixelBox b : boxes) {
        // Cut to the frame first, so areas and merge costs count real pixels and boxes wholly
        // outside drop out.
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (Area(b) == 0) continue;
        // Into the box it sits well with; the grown box may then take in others.
        auto host = std::find_if(out.begin(), out.end(),
                                 [&](const PixelBox& o) { return WorthMerging(o, b); });
        // At the limit the box must join one already there, so it takes the one whose union adds
        // the fewest pixels.
        if (host == out.end() && out.size() >= limit)
            host = std::min_element(out.begin(), out.end(), [&](const PixelBox& p, const PixelBox& q) {
                return MergeCost(p, b) < MergeCost(q, b);
            });
        if (host == out.end()) {
            out.push_back(b);
            continue;
        }
        *host = Union(*host, b);
        // Starts over after each merge, since the grown box may now reach boxes it was already
        // checked against. Each merge removes a box, so this ends.
        for (size_t k = 0; k < out.size();) {
            PixelBox& h = *host;
            if (&out[k] != &h && WorthMerging(h, out[k])) {
                h = Union(h, out[k]);
                // Taken before the erase, which invalidates iterators from k on. A host behind the
                // erased box moves down by one: host 3 with k 1 becomes 2.
                const size_t hostAt = size_t(host - out.begin());
                out.erase(out.begin() + std::ptrdiff_t(k));
                host = out.begin() + std::ptrdiff_t(hostAt > k ? hostAt - 1 : hostAt);
                k = 0;
            } else {
                ++k;
            }
        }
    }
    int64_t covered = 0;
    for (const PixelBox& b : out) covered += Area(b);
    // With a share of 0.5, a 100x100 frame is returned whole once the boxes add up to more than
    // 5,000 pixels.
    if (double(covered) > fullShare * double(Area(frame))) return {frame};
    return out;
}

}  // namespace stage
