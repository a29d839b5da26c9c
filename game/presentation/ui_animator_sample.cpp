/*
 * Computes a start and an end value for the move, rotate, scale or fade part of a setting and
 * starts one tween between them. The setting's own type picks the ends: In places the item at the
 * part's value and runs to the rest value, Out runs from rest, and State leads to a value derived
 * from the part. The caller passes the rest value in, so repeated calls do not drift with where
 * the item stands. Each of the four methods returns an empty handle for a disabled part or a null
 * target, and also after applying the end value at once.
 */
#include "game/presentation/ui_animator_sample.h"

#include "stage/core/game_object.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"

namespace wl {

using stage::Tween;
using stage::Vec2;
using stage::Vec3;

namespace {

// Delay and easing of a part on its new tween.
Tween Started(Tween tween, const UIAnimPart& part) {
    // Delay and easing are set on a tween that already exists, so this works alike for the
    // shortcut tweens and the hand-built ones.
    tween.SetDelay(part.startDelay);
    part.ApplyEase(tween);
    return tween;
}

// Size of the root canvas above `t` in UI units; the screen at the canvas' reference height
// when there is no canvas.
Vec2 RootCanvasSize(const stage::Transform* t) {
    if (stage::Canvas* root = stage::Canvas::FindRootCanvas(t->GetGameObject()))
        if (stage::RectTransform* r = root->GetRectTransform()) return r->Size();
    // Also reached when the root canvas has no rectangle. The width follows the screen's shape: at
    // an aspect of 1.5 the result is 1620 by 1080.
    return {1080.0f * stage::Screen::Aspect(), 1080.0f};
}

}  // namespace

Vec3 UIAnimatorSample::UIPosition(const stage::Transform* t) {
    // The cast decides between the two coordinate systems. The getter, the setter and the tween
    // below must make the same choice, or a start value read by one would be wrong for another.
    if (auto* r = dynamic_cast<const stage::RectTransform*>(t)) return r->AnchoredPosition3D();
    return t->LocalPosition();
}

void UIAnimatorSample::SetUIPosition(stage::Transform* t, Vec3 position) {
    if (auto* r = dynamic_cast<stage::RectTransform*>(t))
        r->SetAnchoredPosition3D(position);
    else
        t->SetLocalPosition(position);
}

Tween UIAnimatorSample::TweenUIPosition(stage::Transform* t, Vec3 end, float duration) {
    if (auto* r = dynamic_cast<stage::RectTransform*>(t))
        return stage::Tweens::AnchorMove3D(r, end, duration);
    return stage::Tweens::LocalMove(t, end, duration);
}

Vec3 UIAnimatorSample::GetTargetPosition(const stage::Transform* target,
                                         const UIAnimSetting& animation, Vec3 startPosition) {
    Vec2 canvas = RootCanvasSize(target);
    // The centre pivot stays in place for objects without a rectangle.
    Vec2 size, pivot{0.5f, 0.5f};
    if (auto* r = dynamic_cast<const stage::RectTransform*>(target)) {
        size = r->Size();
        pivot = r->pivot;
    }
    // Distances from the centre. On a 1920 by 1080 canvas, an item of 200 by 100 with its pivot at
    // 0.5, 0.5 gets xo = 1920 + 100 = 2020 and yo = 1080 + 50 = 1130, so Left gives x = -2020.
    const float xo = canvas.x + size.x * pivot.x;
    const float yo = canvas.y + size.y * pivot.y;
    const Vec3 s = startPosition;
    // The four plain directions replace one coordinate and keep the other from the start position;
    // the nine named grid points replace both. These all keep z, whereas CustomPosition replaces
    // all three coordinates.
    switch (animation.move.moveDirection) {
        case UIMoveDirection::Left:
            return {-xo, s.y, s.z};
        case UIMoveDirection::Right:
            return {xo, s.y, s.z};
        case UIMoveDirection::Top:
            return {s.x, yo, s.z};
        case UIMoveDirection::Bottom:
            return {s.x, -yo, s.z};
        case UIMoveDirection::TopLeft:
            return {-xo, yo, s.z};
        case UIMoveDirection::TopCenter:
            return {0, yo, s.z};
        case UIMoveDirection::TopRight:
            return {xo, yo, s.z};
        case UIMoveDirection::MiddleLeft:
            return {-xo, 0, s.z};
        case UIMoveDirection::MiddleCenter:
            return {0, 0, s.z};
        case UIMoveDirection::MiddleRight:
            return {xo, 0, s.z};
        case UIMoveDirection::BottomLeft:
            return {-xo, -yo, s.z};
        case UIMoveDirection::BottomCenter:
            return {0, -yo, s.z};
        case UIMoveDirection::BottomRight:
            return {xo, -yo, s.z};
        case UIMoveDirection::CustomPosition:
            return animation.move.customPosition;
    }
    // Reached only by a value outside the enum; the item then has no distance to travel.
    return s;
}

Tween UIAnimatorSample::Move(stage::Transform* target, Vec3 startPosition,
                             const UIAnimSetting& animation, bool instantAnimation) {
    const UIMoveSetting& part = animation.move;
    if (!part.enabled || !target) return {};
    Vec3 end = startPosition;
    switch (animation.animationType) {
        case UIAnimSettingType::In:
            // In jumps to the far point first; `end` is still the rest position set above.
            SetUIPosition(target, GetTargetPosition(target, animation, startPosition));
            break;
        case UIAnimSettingType::Out:
            SetUIPosition(target, startPosition);
            end = GetTargetPosition(target, animation, startPosition);
            break;
        case UIAnimSettingType::State:
            // State reads customPosition as an offset from rest, whatever moveDirection says. The
            // item is not placed first, so the tween sets out from where it stands.
            end = startPosition + part.customPosition;
            break;
    }
    // The end is written over any start placed above, so the item stands at its final position
    // when the call returns. Delay, duration and easing play no part.
    if (instantAnimation) {
        SetUIPosition(target, end);
        return {};
    }
    return Started(TweenUIPosition(target, end, part.duration), part);
}

Tween UIAnimatorSample::Rotate(stage::Transform* target, Vec3 startRotation,
                               const UIAnimSetting& animation, bool instantAnimation) {
    const UIRotateSetting& part = animation.rotate;
    if (!part.enabled || !target) return {};
    Vec3 from = startRotation, end = part.rotation;
    switch (animation.animationType) {
        case UIAnimSettingType::In:
            from = part.rotation;
            end = startRotation;
            break;
        case UIAnimSettingType::Out:
            break;
        case UIAnimSettingType::State:
            end = startRotation + part.rotation;
            break;
    }
    // All three types place the start rotation, State included, unlike in Move and Scale. The
    // tweens below rely on it.
    target->SetLocalEulerAngles(from);
    if (instantAnimation) {
        target->SetLocalEulerAngles(end);
        return {};
    }
    if (part.rotateMode == stage::RotateMode::FastBeyond360) {
        // The Euler angles run from the ones just set, as written: read back from the
        // rotation they would turn into other, equivalent angles and take another path.
        stage::Ref<stage::Transform> t(target);
        // The getter hands back the fixed `from`, so the angles are interpolated as plain numbers:
        // from z = 0 to z = 360 is a full turn, though both ends are the same orientation. The
        // setter checks its reference because the target may be gone while the tween still runs.
        return Started(stage::Tweens::To(
                           target, [from] { return from; },
                           [t](Vec3 e) {
                               if (t) t->SetLocalEulerAngles(e);
                           },
                           end, part.duration),
                       part);
    }
    return Started(stage::Tweens::LocalRotate(target, end, part.duration, part.rotateMode), part);
}

Tween UIAnimatorSample::Scale(stage::Transform* target, Vec3 startScale,
                              const UIAnimSetting& animation, bool instantAnimation) {
    const UIScaleSetting& part = animation.scale;
    if (!part.enabled || !target) return {};
    Vec3 end = part.scale;
    switch (animation.animationType) {
        case UIAnimSettingType::In:
            target->SetLocalScale(part.scale);
            end = startScale;
            break;
        case UIAnimSettingType::Out:
            target->SetLocalScale(startScale);
            break;
        case UIAnimSettingType::State:
            // The part's scale is added, not multiplied: a rest scale of 1 with a part scale of
            // 0.2 ends at 1.2. As in Move, State starts from the current scale.
            end = startScale + part.scale;
            break;
    }
    if (instantAnimation) {
        target->SetLocalScale(end);
        return {};
    }
    return Started(stage::Tweens::Scale(target, end, part.duration), part);
}

Tween UIAnimatorSample::Fade(stage::Transform* target, float startAlpha,
                             const UIAnimSetting& animation, bool instantAnimation) {
    const UIFadeSetting& part = animation.fade;
    if (!part.enabled || !target) return {};
    // Comes after the early return, so an item with a disabled fade does not gain a canvas group
    // from this call.
    auto* group = target->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = startAlpha;
    float end = part.alpha;
    switch (animation.animationType) {
        case UIAnimSettingType::In:
            // In and Out fade between 0 and startAlpha and do not use the part's alpha. Only State
            // goes to that value, taken as the final alpha and not as an offset.
            group->alpha = 0;
            group->interactable = true;
            end = startAlpha;
            break;
        case UIAnimSettingType::Out:
            // Interaction is switched off before the fade begins, not when it ends, and In
            // switches it on equally early. State leaves it as it was.
            group->interactable = false;
            end = 0;
            break;
        case UIAnimSettingType::State:
            break;
    }
    if (instantAnimation) {
        group->alpha = end;
        return {};
    }
    // Both callbacks hold a checked reference, so a group destroyed during the fade is neither
    // read nor written.
    stage::Ref<stage::CanvasGroup> g(group);
    return Started(stage::Tweens::To(
                       group, [g] { return g ? g->alpha : 0.0f; },
                       [g](float a) {
                           if (g) g->alpha = a;
                       },
                       end, part.duration),
                   part);
}

}  // namespace wl
