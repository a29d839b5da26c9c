// Jumps and paths through waypoints.
#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace stage {
namespace {

// Reading and writing must use the same `local` flag, or a tween would start in one space and move
// in the other.
Vec3 ReadPosition(const Transform* t, bool local) {
    return local ? t->LocalPosition() : t->Position();
}
void WritePosition(Transform* t, bool local, Vec3 p) {
    if (local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

// Straight to the end; y rises and falls by `power` in each of the hops.
class JumpTween final : public TweenNode {
public:
    JumpTween(Transform* t, Vec3 end, float power, int jumps, float seconds, bool local)
        : t_(t), end_(end), power_(power), jumps_(jumps), local_(local) {
        duration = seconds;
    }
    const char* KindName() const override { return "jump"; }

protected:
    // The start is taken here and not in the constructor, so the jump begins where the object is
    // at startup. For a relative tween end_ is an offset before this call and a position after it.
    bool Startup() override {
        start_ = ReadPosition(t_, local_);
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
        return true;
    }
    void Apply(float eased, int loop) override {
        // Each incremental loop adds the whole change once more: with a change of 10, loop 2 at
        // eased 0.5 gives f = 2.5, an offset of 25.
        float f = eased + (IncrementalLoops() ? float(loop) : 0.0f);
        Vec3 p = start_ + change_ * f;
        // The arc is added only strictly between the ends, so the object starts and lands exactly
        // on the line, and an ease that overshoots adds no hop there.
        if (eased > 0 && eased < 1) {
            float hop = eased * float(jumps_);
            // `h` is the progress within the current hop, and 4h(1 - h) peaks at 1 halfway. With 2
            // jumps, eased 0.25 gives h = 0.5, the full `power`.
            float h = hop - std::floor(hop);
            p.y += power_ * 4.0f * h * (1.0f - h);
        }
        WritePosition(t_, local_, p);
    }

private:
    Transform* t_;
    Vec3 end_;
    float power_;
    int jumps_;
    bool local_;
    Vec3 start_, change_;
};

// From the current position through the waypoints, at an even speed along the way.
class PathTween final : public TweenNode {
public:
    PathTween(Transform* t, std::vector<Vec3> waypoints, float seconds, PathType type, bool local)
        : t_(t), waypoints_(std::move(waypoints)), type_(type), local_(local) {
        duration = seconds;
    }
    const char* KindName() const override { return "path"; }

protected:
    // The current position becomes the first point. Relative waypoints are each offsets from that
    // start, not from the one before. The lengths need the finished points_, so they come last.
    bool Startup() override {
        Vec3 start = ReadPosition(t_, local_);
        points_ = {start};
        for (Vec3 w : waypoints_) points_.push_back(relative ? start + w : w);
        BuildLengths();
        return true;
    }
    void Apply(float eased, int loop) override {
        // Clamping keeps an overshooting ease on the path. Incremental loops then shift the whole
        // path by its net displacement, first point to last.
        Vec3 p = At(Mathf::Clamp01(eased));
        if (IncrementalLoops()) p += (points_.back() - points_.front()) * float(loop);
        WritePosition(t_, local_, p);
    }

private:
    // At least 1, because StartPath refuses an empty list and the start is added; Point's clamps
    // depend on this.
    int Segments() const { return int(points_.size()) - 1; }

    // Point at curve parameter u (0 .. Segments()).
    Vec3 Point(float u) const {
        // At u = Segments() the clamp stays on the last segment with s = 1 instead of reading past
        // the end.
        int seg = std::clamp(int(std::floor(u)), 0, Segments() - 1);
        float s = u - float(seg);
        const Vec3& p1 = points_[seg];
        const Vec3& p2 = points_[seg + 1];
        if (type_ == PathType::Linear) return Vec3::LerpUnclamped(p1, p2, s);
        // The first and last segments lack an outer neighbour and reuse their own end point.
        const Vec3& p0 = points_[std::max(seg - 1, 0)];
        const Vec3& p3 = points_[std::min(seg + 2, Segments())];
        float s2 = s * s, s3 = s2 * s;
        // A Catmull-Rom segment: it gives p1 at s = 0 and p2 at s = 1, so the curve passes through
        // every waypoint.
        return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
               0.5f;
    }

    // Arc length at evenly spaced parameters, to move at an even speed.
    void BuildLengths() {
        // A straight segment is measured exactly by one step; a curved one is approximated by 24
        // chords.
        steps_ = type_ == PathType::Linear ? 1 : 24;
        lengths_ = {0.0f};
        Vec3 prev = points_.front();
        int samples = Segments() * steps_;
        for (int i = 1; i <= samples; ++i) {
            Vec3 p = Point(float(i) / float(steps_));
            lengths_.push_back(lengths_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
    }

    Vec3 At(float t) const {
        float total = lengths_.back();
        // When all points practically coincide there is no length to divide by, so the parameter
        // is used directly.
        if (total <= 1e-6f) return Point(t * float(Segments()));
        float want = t * total;
        auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
        // The lower limit of 1 keeps i - 1 valid when `want` is 0; the upper one guards against
        // rounding past the last entry.
        size_t i = std::clamp<size_t>(size_t(it - lengths_.begin()), 1, lengths_.size() - 1);
        float a = lengths_[i - 1], b = lengths_[i];
        // Finds how far `want` lies between two samples. Straight segments of length 1 and 3 give
        // lengths 0, 1, 4; t = 0.5 wants 2, so i = 2, within = 1/3 and the parameter is 1.33, one
        // unit into the second segment.
        float within = b > a ? (want - a) / (b - a) : 0.0f;
        return Point((float(i - 1) + within) / float(steps_));
    }

    Transform* t_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    bool local_;
    std::vector<Vec3> points_;
    // Running length at each sample, never decreasing, as the binary search in At requires; it has
    // Segments() * steps_ + 1 entries.
    std::vector<float> lengths_;
    int steps_ = 1;
};

Tween StartJump(Transform* t, Vec3 end, float power, int jumps, float duration, bool local) {
    // The target is checked before a node is made to hold its pointer; a refusal returns an empty
    // Tween.
    if (!detail::CheckTarget(t, local ? "LocalJump" : "Jump")) return {};
    if (jumps < 1) {
        Log::Warning("Tween: a jump needs at least one hop; it makes one");
        jumps = 1;
    }
    return detail::StartTween(std::make_shared<JumpTween>(t, end, power, jumps, duration, local),
                              t);
}

Tween StartPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type,
                bool local) {
    if (!detail::CheckTarget(t, local ? "LocalPath" : "Path")) return {};
    // Refused because a path of the start alone would have no segment to evaluate.
    if (waypoints.empty()) {
        Log::Warning("Tween: a path without waypoints; no tween made");
        return {};
    }
    return detail::StartTween(
        std::make_shared<PathTween>(t, std::move(waypoints), duration, type, local), t);
}

}  // namespace

namespace Tweens {

// The public functions differ only in the `local` flag they pass on; checks and node creation are
// shared in StartJump and StartPath.
Tween Jump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    return StartJump(t, end, power, jumps, duration, false);
}
Tween LocalJump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    return StartJump(t, end, power, jumps, duration, true);
}
Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type) {
    return StartPath(t, std::move(waypoints), duration, type, false);
}
Tween LocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type) {
    return StartPath(t, std::move(waypoints), duration, type, true);
}

}  // namespace Tweens
}  // namespace stage
