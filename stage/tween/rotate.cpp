// Rotation tweens in the four rotate modes.
#include <cmath>

#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace stage {
namespace {

// Startup turns the request into a start and a change in the form the mode needs. Apply scales
// that change and puts it on the stored start, not on the last pose, so rounding errors do not
// build up.
class RotateTween final : public TweenNode {
public:
    RotateTween(Transform* t, Vec3 end, float seconds, RotateMode mode, bool local)
        : t_(t), end_(end), mode_(mode), local_(local) {
        duration = seconds;
    }

    const char* KindName() const override { return local_ ? "local rotate" : "rotate"; }

    // Swaps the roles: the given angles become the start and the current ones the end. With z at
    // 30 and a relative 90, the object jumps to 120 and turns back to 30. Clearing relative stops
    // Startup from adding the start again.
    bool ApplyFrom() override {
        Vec3 current = Read().EulerAngles();
        startEuler_ = relative ? current + end_ : end_;
        end_ = current;
        relative = false;
        fromSet_ = true;
        Write(Quat::Euler(startEuler_));
        return true;
    }

protected:
    bool Startup() override {
        Quat q = Read();
        // The stored angles are used instead of being read back, since a quaternion can return
        // different Euler angles for the same orientation.
        if (fromSet_) {
            q = Quat::Euler(startEuler_);
        } else {
            startEuler_ = q.EulerAngles();
        }
        startQ_ = q;
        Vec3 target = relative ? startEuler_ + end_ : end_;
        switch (mode_) {
            case RotateMode::FastBeyond360:
                change_ = target - startEuler_;
                break;
            // From 350 to 10 this gives +20, where FastBeyond360 gives -340.
            case RotateMode::Shortest:
                change_ = {Mathf::DeltaAngle(startEuler_.x, target.x),
                           Mathf::DeltaAngle(startEuler_.y, target.y),
                           Mathf::DeltaAngle(startEuler_.z, target.z)};
                break;
            case RotateMode::LocalAxisAdd:
                change_ = end_;
                break;
            case RotateMode::Fast: {
                // The turn from start to end as an angle about an axis, the short way.
                Quat d = Quat::Euler(target) * startQ_.Inverse();
                // A quaternion and its negative are the same rotation; choosing w >= 0 keeps the
                // angle at 180 or less.
                if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
                float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // With almost no turn there is no usable axis and dividing by s would fail, so the
                // angle is zero and the axis a placeholder.
                angle_ = s > 1e-6f ? 2.0f * std::atan2(s, d.w) * kRad2Deg : 0.0f;
                axis_ = s > 1e-6f ? Vec3{d.x / s, d.y / s, d.z / s} : Vec3{0, 0, 1};
                break;
            }
        }
        return true;
    }

    void Apply(float eased, int loop) override {
        // In incremental loop 2 at half progress f is 2.5, so a change of 90 degrees has reached
        // 225.
        float f = eased + (IncrementalLoops() ? float(loop) : 0.0f);
        switch (mode_) {
            case RotateMode::Fast:
                Write(Quat::AngleAxis(angle_ * f, axis_) * startQ_);
                break;
            case RotateMode::FastBeyond360:
            case RotateMode::Shortest:
                Write(Quat::Euler(startEuler_ + change_ * f));
                break;
            case RotateMode::LocalAxisAdd:
                Write(startQ_ * Quat::Euler(change_ * f));
                break;
        }
    }

private:
    Quat Read() const { return local_ ? t_->LocalRotation() : t_->Rotation(); }
    void Write(const Quat& q) {
        if (local_)
            t_->SetLocalRotation(q);
        else
            t_->SetRotation(q);
    }

    Transform* t_;
    Vec3 end_;
    RotateMode mode_;
    bool local_;
    bool fromSet_ = false;
    Vec3 startEuler_, change_, axis_;
    Quat startQ_;
    float angle_ = 0;
};

}  // namespace

namespace Tweens {

Tween Rotate(Transform* t, Vec3 end, float duration, RotateMode mode) {
    if (!detail::CheckTarget(t, "Rotate")) return {};
    return detail::StartTween(std::make_shared<RotateTween>(t, end, duration, mode, false), t);
}

Tween LocalRotate(Transform* t, Vec3 end, float duration, RotateMode mode) {
    if (!detail::CheckTarget(t, "LocalRotate")) return {};
    return detail::StartTween(std::make_shared<RotateTween>(t, end, duration, mode, true), t);
}

}  // namespace Tweens
}  // namespace stage
