/*
 * Builds tweens from a getter, a setter and an end value, and hands them to the running manager. A
 * transform shortcut checks its pointer, wraps the property in two lambdas and goes through
 * MakeValue to StartTween; the single-axis versions pass through Axis, which presents a vector
 * property as a float. The lambdas hold the raw transform pointer, and the same pointer is the
 * tween's target, which ties the tween to it. Tweens without a target are given the current owner
 * instead.
 */
#include "stage/tween/shortcuts.h"

#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/value_tween.h"

namespace stage {

namespace detail {

Tween StartTween(std::shared_ptr<TweenNode> node, const Object* target) {
    TweenManager* manager = TweenManager::TryGet();
    if (!manager) {
        Log::Error(std::string("Tween: no engine runs; the ") + node->KindName() +
                   " tween is dropped");
        // No manager will advance this node, so it is killed before the handle goes out.
        node->DieQuietly();
        return Tween(std::move(node));
    }
    // Target and owner are set before Add, because the node is moved away there.
    node->SetTarget(target);
    // A tween on a target belongs to it; one without belongs to the code that made it.
    if (!target) node->SetOwner(Owner::Current());
    return manager->Add(std::move(node));
}

// Takes a pointer of any object type; kind is the name of the calling shortcut, for the log.
// Callers return an empty handle on false, before a lambda captures the null pointer.
bool CheckTarget(const void* target, const char* kind) {
    if (target) return true;
    Log::Warning(std::string("Tween: ") + kind + " of a missing object; no tween made");
    return false;
}

}  // namespace detail

namespace {

// An empty std::function throws when called, which would otherwise happen later, while the tween
// plays. Checking both here gives a warning and an empty handle at the point of the mistake.
template <class T>
Tween MakeValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration, const char* kind) {
    if (!get || !set) {
        Log::Warning(std::string("Tween: a ") + kind + " tween needs a getter and a setter");
        return Tween();
    }
    return detail::StartTween(
        std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration, kind),
        target);
}

// Axis 0 is x; other numbers fall through to the last component, y here and z for a Vec3.
float GetAxis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float GetAxis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
// The conditional yields the component itself, not a copy, so it can be assigned to.
void SetAxis(Vec2& v, int axis, float f) {
    (axis == 0 ? v.x : v.y) = f;
}
void SetAxis(Vec3& v, int axis, float f) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = f;
}

// One axis of a vector read and written through a transform.
template <class V, class GetFn, class SetFn>
Tween Axis(const Object* target, int axis, GetFn get, SetFn set, float end, float duration,
           const char* kind) {
    // The tween runs on a plain float and only the lambdas know the vector. The setter needs its
    // own copy of get as well.
    return MakeValue<float>(
        target, [get, axis] { return GetAxis(get(), axis); },
        [get, set, axis](float v) {
            // The vector is read afresh for each write and one axis replaced. MoveX and MoveY can
            // therefore run on the same transform together, without one putting back an old value
            // of the other's axis.
            V p = get();
            SetAxis(p, axis, v);
            set(p);
        },
        end, duration, kind);
}

}  // namespace

namespace Tweens {

// Writes the whole world position, so it competes with a MoveX or MoveY running on the same
// transform.
Tween Move(Transform* t, Vec3 end, float duration) {
    if (!detail::CheckTarget(t, "Move")) return {};
    return MakeValue<Vec3>(
        t, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration,
        "move");
}

Tween MoveX(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "MoveX")) return {};
    return Axis<Vec3>(
        t, 0, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration,
        "move");
}

Tween MoveY(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "MoveY")) return {};
    return Axis<Vec3>(
        t, 1, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration,
        "move");
}

// Works in the parent's space, so a moving parent carries the object along during the tween.
Tween LocalMove(Transform* t, Vec3 end, float duration) {
    if (!detail::CheckTarget(t, "LocalMove")) return {};
    return MakeValue<Vec3>(
        t, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
        duration, "local move");
}

Tween LocalMoveX(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "LocalMoveX")) return {};
    return Axis<Vec3>(
        t, 0, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
        duration, "local move");
}

Tween LocalMoveY(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "LocalMoveY")) return {};
    return Axis<Vec3>(
        t, 1, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
        duration, "local move");
}

Tween AnchorMove(RectTransform* t, Vec2 end, float duration) {
    if (!detail::CheckTarget(t, "AnchorMove")) return {};
    return MakeValue<Vec2>(
        t, [t] { return t->AnchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); }, end,
        duration, "anchored move");
}

Tween AnchorMove3D(RectTransform* t, Vec3 end, float duration) {
    if (!detail::CheckTarget(t, "AnchorMove3D")) return {};
    return MakeValue<Vec3>(
        t, [t] { return t->AnchoredPosition3D(); }, [t](Vec3 v) { t->SetAnchoredPosition3D(v); },
        end, duration, "anchored move");
}

Tween AnchorMoveX(RectTransform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "AnchorMoveX")) return {};
    return Axis<Vec2>(
        t, 0, [t] { return t->AnchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); },
        end, duration, "anchored move");
}

Tween AnchorMoveY(RectTransform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "AnchorMoveY")) return {};
    return Axis<Vec2>(
        t, 1, [t] { return t->AnchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); },
        end, duration, "anchored move");
}

Tween Scale(Transform* t, Vec3 end, float duration) {
    if (!detail::CheckTarget(t, "Scale")) return {};
    return MakeValue<Vec3>(
        t, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration,
        "scale");
}

// An end of 1.2 becomes (1.2, 1.2, 1.2), so a stretched object ends with equal axes. The null
// check is left to the Vec3 version.
Tween Scale(Transform* t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween ScaleX(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "ScaleX")) return {};
    return Axis<Vec3>(
        t, 0, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration,
        "scale");
}

Tween ScaleY(Transform* t, float end, float duration) {
    if (!detail::CheckTarget(t, "ScaleY")) return {};
    return Axis<Vec3>(
        t, 1, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration,
        "scale");
}

// No target is passed, so StartTween records the current owner. Whatever the lambdas hold by
// pointer or reference must stay alive as long as the tween can call them.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(nullptr, std::move(get), std::move(set), end, duration, "float");
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return MakeValue<Vec2>(nullptr, std::move(get), std::move(set), end, duration, "vector2");
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return MakeValue<Vec3>(nullptr, std::move(get), std::move(set), end, duration, "vector3");
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(nullptr, std::move(get), std::move(set), end, duration, "colour");
}
Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set,
         float end, float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), end, duration, "float");
}
Tween To(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration) {
    return MakeValue<Vec2>(target, std::move(get), std::move(set), end, duration, "vector2");
}
Tween To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), end, duration, "vector3");
}
Tween To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
         Color end, float duration) {
    return MakeValue<Color>(target, std::move(get), std::move(set), end, duration, "colour");
}

Tween FadeAlpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float alpha, float duration) {
    // Checked here because the lambdas below are never empty: MakeValue would accept them, and the
    // empty function inside would throw only when called.
    if (!get || !set) {
        Log::Warning("Tween: a fade needs a getter and a setter");
        return {};
    }
    return MakeValue<float>(
        target, [get] { return get().a; },
        [get, set](float a) {
            // Read again so that changes made meanwhile to red, green and blue survive the fade.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration, "fade");
}

// A float tween of zero length from 0 to 0 whose setter does nothing: the delay does the waiting
// and completion runs fn. It has no target, so it belongs to the current owner.
Tween DelayedCall(float delay, TweenCallback fn) {
    return TweenFloat(
               nullptr, [] { return 0.0f; }, [](float) {}, 0, 0)
        .SetDelay(delay)
        .OnComplete(std::move(fn));
}

// StartTween returns a plain Tween, so its node is taken out and wrapped again as a sequence
// handle. The node is registered while still empty, and parts must be added before it starts.
// Without an engine it is already dead, and CanAdd turns the parts away.
TweenSequence Sequence() {
    return TweenSequence(detail::StartTween(detail::MakeSequenceNode(), nullptr).Shared());
}

}  // namespace Tweens

Tween TweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), end, duration, "float");
}

// The Tweens prefix matters: inside this member a bare To would find Tween::To and call itself
// without end.
Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float end,
                float duration) {
    return Tweens::To(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float duration) {
    return Tweens::To(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                float duration) {
    return Tweens::To(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                float duration) {
    return Tweens::To(std::move(get), std::move(set), end, duration);
}

}  // namespace stage
