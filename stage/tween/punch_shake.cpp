// Punch and shake: the local position, rotation or scale swings through a list of offsets
// from its start, one equal slice of the duration per swing, and comes back to the start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace stage {
namespace {

enum class Channel { Position, Rotation, Scale };

// Settings for one punch or shake. Both kinds use amount and vibrato; a field marked for one kind
// is ignored by the other.
struct Swing {
    enum Kind { Punch, Shake } kind = Punch;
    Vec3 amount;  // punch vector or shake strength
    int vibrato = 10;
    float elasticity = 1;   // punch
    float randomness = 90;  // shake, degrees
    bool fadeOut = true;    // shake
};

// Vibrato counts swings per second: 10 over 0.5 seconds gives 5. Negative inputs count as zero,
// and the lower limit of 2 keeps n - 1, the divisor in both offset builders, above zero.
int SwingCount(int vibrato, float duration) {
    return std::max(2, int(std::lround(float(std::max(vibrato, 0)) * std::max(duration, 0.0f))));
}

// Offsets after each swing; the last one is zero (back at the start).
std::vector<Vec3> PunchOffsets(const Swing& s, int n) {
    std::vector<Vec3> out;
    float elasticity = Mathf::Clamp01(s.elasticity);
    for (int i = 0; i < n; ++i) {
        // Strength falls in a straight line to zero. With n = 5 and elasticity 1 the factors are
        // 1, -0.75, 0.5, -0.25 and 0; with elasticity 0 the odd swings stop at the start instead
        // of going past it.
        float strength = float(n - 1 - i) / float(n - 1);
        float side = i % 2 == 0 ? 1.0f : -elasticity;
        out.push_back(s.amount * (strength * side));
    }
    return out;
}

// The x and y offsets share one random direction in their plane, while z has no angle and flips
// its sign by itself. With randomness 0 the swings go back and forth along a single line.
std::vector<Vec3> ShakeOffsets(const Swing& s, int n) {
    std::vector<Vec3> out;
    float randomness = Mathf::Clamp(s.randomness, 0.0f, 180.0f);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // The last swing is zero even without fadeOut; otherwise the target would be left away
        // from its start.
        float strength = i == n - 1 ? 0.0f : (s.fadeOut ? float(n - 1 - i) / float(n - 1) : 1.0f);
        // Each swing heads roughly the other way from the last one.
        if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
        float a = angle * kDeg2Rad;
        // Randomness shrinks the z swing while its sign alternates: at 90, a draw of 1 gives half
        // the size.
        float zSide = (i % 2 == 0 ? 1.0f : -1.0f) * (1.0f - Random::Value() * randomness / 180.0f);
        out.push_back(Vec3{std::cos(a) * s.amount.x, std::sin(a) * s.amount.y, zSide * s.amount.z} *
                      strength);
    }
    return out;
}

// Startup fixes the base value and the whole list of points. Apply only looks up a place on that
// list, so the same progress gives the same pose, even for a shake.
class SwingTween final : public TweenNode {
public:
    SwingTween(Transform* t, Channel channel, const Swing& swing, float seconds)
        : t_(t), channel_(channel), swing_(swing) {
        duration = seconds;
    }

    const char* KindName() const override {
        return swing_.kind == Swing::Punch ? "punch" : "shake";
    }

protected:
    // The base is read when the tween starts, not when it is made, so changes in between are kept.
    // The swing count is also worked out here, from the duration held at that time.
    bool Startup() override {
        switch (channel_) {
            case Channel::Position:
                base_ = t_->LocalPosition();
                break;
            case Channel::Scale:
                base_ = t_->LocalScale();
                break;
            case Channel::Rotation:
                baseRotation_ = t_->LocalRotation();
                break;
        }
        int n = SwingCount(swing_.vibrato, duration);
        // The leading zero is the start itself, so n swings give n + 1 points.
        points_ = {Vec3{}};
        auto offsets =
            swing_.kind == Swing::Punch ? PunchOffsets(swing_, n) : ShakeOffsets(swing_, n);
        points_.insert(points_.end(), offsets.begin(), offsets.end());
        return true;
    }

    void Apply(float eased, int) override {
        int segments = int(points_.size()) - 1;
        // The clamp makes an overshooting ease hold at an end of the list.
        float x = Mathf::Clamp01(eased) * float(segments);
        // At full progress int(x) equals segments, and without this limit i + 1 would run past the
        // last point. With 5 segments, progress 0.5 gives x = 2.5, halfway from points_[2] to
        // points_[3].
        int i = std::min(int(x), segments - 1);
        Vec3 offset = Vec3::LerpUnclamped(points_[i], points_[i + 1], x - float(i));
        switch (channel_) {
            case Channel::Position:
                t_->SetLocalPosition(base_ + offset);
                break;
            case Channel::Scale:
                t_->SetLocalScale(base_ + offset);
                break;
            case Channel::Rotation:
                // Multiplied on the right, the offset turns the object about its own axes.
                t_->SetLocalRotation(baseRotation_ * Quat::Euler(offset));
                break;
        }
    }

private:
    Transform* t_;
    Channel channel_;
    Swing swing_;
    // Startup fills just one of base_ and baseRotation_, chosen by the channel.
    Vec3 base_;
    Quat baseRotation_;
    std::vector<Vec3> points_;
};

// The null check comes first because the node uses its raw pointer unchecked. Passing t as the
// target as well ties the tween to the transform.
Tween StartSwing(Transform* t, Channel channel, const Swing& swing, float duration,
                 const char* name) {
    if (!detail::CheckTarget(t, name)) return {};
    return detail::StartTween(std::make_shared<SwingTween>(t, channel, swing, duration), t);
}

Tween Punch(Transform* t, Channel c, Vec3 punch, float d, int vibrato, float elasticity,
            const char* name) {
    Swing s;
    s.kind = Swing::Punch;
    s.amount = punch;
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    return StartSwing(t, c, s, d, name);
}

Tween Shake(Transform* t, Channel c, float d, Vec3 strength, int vibrato, float randomness,
            bool fadeOut, const char* name) {
    Swing s;
    s.kind = Swing::Shake;
    s.amount = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return StartSwing(t, c, s, d, name);
}

}  // namespace

namespace Tweens {

Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity, "PunchPosition");
}
Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity, "PunchRotation");
}
// The punch is added to the scale, not multiplied: 0.2 takes a scale of 1 to 1.2, and a scale of 2
// to 2.2.
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity, "PunchScale");
}
Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut,
                 "ShakePosition");
}
Tween ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut,
                 "ShakeRotation");
}
Tween ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut, "ShakeScale");
}

}  // namespace Tweens
}  // namespace stage
