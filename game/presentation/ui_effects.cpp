/*
 * Applies one-call effects to UI items by starting tweens or by writing component values directly.
 * Fades act on a canvas group, while scale, turn and punch effects act on the transform. A tween's
 * target is the key by which a later call finds and kills what is running; calls that do so either
 * complete the old tween or stop it where it is. Completions and delayed calls hold a Ref and test
 * it, because the item may be gone by then. No state is kept here between calls.
 */
#include "game/presentation/ui_effects.h"

#include <algorithm>
#include <cmath>

#include "game/common/my_delay_invoke.h"
#include "game/presentation/ui_animator_sample.h"
#include "stage/core/log.h"
#include "stage/input/event_system.h"
#include "stage/tween/shortcuts.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"

namespace wl {

using stage::Tween;
using stage::Vec3;

namespace {

// Largest turn of one step, in degrees. The step count is rounded up, so 340 gives 2 steps of 170
// and 341 gives 3 of about 113.7.
constexpr float kMaxRotateStep = 170.0f;

// Adds the group when the object has none, so even a query such as IsDisplay can leave a new
// component behind.
stage::CanvasGroup* GroupOf(stage::GameObject* go) {
    return go ? go->GetOrAddComponent<stage::CanvasGroup>() : nullptr;
}
stage::CanvasGroup* GroupOf(stage::Transform* t) {
    return t ? GroupOf(t->GetGameObject()) : nullptr;
}

void KillTweensOf(const stage::Object* target, bool complete) {
    stage::TweenManager::Get().KillTarget(target, complete);
}

// The group is passed as the tween's target, which is what lets KillTweensOf find this fade later.
Tween TweenAlpha(stage::CanvasGroup* group, float value, float duration) {
    stage::Ref<stage::CanvasGroup> g(group);
    return stage::Tweens::To(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        value, duration);
}

// The sign does not matter: (-200, 90, 0) gives 200.
float LargestTurn(Vec3 angle) {
    return std::max({std::fabs(angle.x), std::fabs(angle.y), std::fabs(angle.z)});
}

// `steps` relative turns of `step` each, adding up, `stepTime` apiece.
Tween RotateInSteps(stage::Transform* target, Vec3 step, int steps, float stepTime) {
    // Each loop continues from where the last one ended: 400 degrees over 3 s becomes three turns
    // of 133.3 degrees at 1 s each. Linear easing keeps the speed even across the joins.
    return stage::Tweens::LocalRotate(target, step, stepTime, stage::RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(steps, stage::LoopType::Incremental)
        .SetEase(stage::Ease::Linear);
}

// The angle of the named axis in the unrotated item, in degrees anticlockwise from +x. LookAt
// subtracts it from the bearing of the target. Null shares the result of Up.
float AxisAngle(Direction direction) {
    switch (direction) {
        case Direction::Right:
            return 0;
        case Direction::Left:
            return 180;
        case Direction::Down:
            return -90;
        case Direction::Up:
        case Direction::Null:
            break;
    }
    return 90;
}

void StretchOverParent(stage::Transform* tran, float scale) {
    auto* rect = dynamic_cast<stage::RectTransform*>(tran);
    if (!rect) {
        stage::Log::Warning("MyUGUI.ToFullScreen: '" + tran->GetGameObject()->Path() +
                            "' is not a UI object");
        return;
    }
    // Read before the rectangle is changed, because its position is zeroed below and the children
    // need the old value as their shift.
    const Vec3 p = rect->AnchoredPosition3D();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetLocalScale({scale, scale, scale});
    rect->SetAnchoredPosition3D({0, 0, 0});
    // With the rectangle formerly at (30, -20, 0), a child at (10, 5, 0) ends at (40, -15, 0).
    // Going through the UI position lets children without a rectangle be shifted too.
    for (stage::GameObject* child : tran->GetGameObject()->Children()) {
        stage::Transform* c = child->GetTransform();
        UIAnimatorSample::SetUIPosition(c, UIAnimatorSample::UIPosition(c) + p);
    }
}

// The texture of the object's image sprite; null (logged when `required`) without one.
const stage::Texture* SpriteTexture(stage::Transform* tran, bool required, const char* what) {
    auto* image = tran->GetGameObject()->GetComponent<stage::Image>();
    const stage::Texture* texture =
        image && image->sprite ? image->sprite->GetTexture().get() : nullptr;
    // A zero side is refused here because the callers divide by the width or the height.
    if (texture && texture->Width() > 0 && texture->Height() > 0) return texture;
    // When the image is optional, an object without one is passed over silently, but an image
    // lacking a usable texture is still logged.
    if (required || image)
        stage::Log::Warning(std::string("MyUGUI.") + what + ": '" + tran->GetGameObject()->Path() +
                            "' has no image with a sprite");
    return nullptr;
}

void SetRectSize(stage::Transform* tran, float width, float height) {
    auto* rect = dynamic_cast<stage::RectTransform*>(tran);
    if (!rect) return;
    // Axis 0 is the width and axis 1 the height.
    rect->SetSizeWithCurrentAnchors(0, width);
    rect->SetSizeWithCurrentAnchors(1, height);
}

}  // namespace

// ---- Fades ----

Tween MyUGUI::Fade(stage::GameObject* go, float value, float duration) {
    stage::CanvasGroup* group = GroupOf(go);
    if (!group) return {};
    // Completing the earlier fade puts the alpha at that fade's end before the new one starts: a
    // fade to 1 interrupted at 0.4 by a fade to 0 begins from 1, not from 0.4.
    KillTweensOf(group, true);
    return TweenAlpha(group, value, duration);
}

Tween MyUGUI::Fade(stage::Transform* tran, float value, float duration) {
    return tran ? Fade(tran->GetGameObject(), value, duration) : Tween();
}

Tween MyUGUI::Fade(stage::GameObject* go, bool isDisplay, float duration) {
    // The value handed on is a float, which selects the float overload; a bool would call this
    // same function again without end.
    return Fade(go, isDisplay ? 1.0f : 0.0f, duration);
}

Tween MyUGUI::Fade(stage::Transform* tran, bool isDisplay, float duration) {
    return Fade(tran, isDisplay ? 1.0f : 0.0f, duration);
}

void MyUGUI::FadeImmediate(stage::Transform* tran, float value) {
    if (stage::CanvasGroup* group = GroupOf(tran)) group->alpha = value;
}

void MyUGUI::FadeImmediate(stage::GameObject* go, float value) {
    if (stage::CanvasGroup* group = GroupOf(go)) group->alpha = value;
}

Tween MyUGUI::FadeWithRay(stage::Transform* tran, float value, float duration) {
    stage::CanvasGroup* group = GroupOf(tran);
    if (!group) return {};
    // Blocking switches when the fade begins, not when it ends, so an item fading to 0 stops
    // taking hits while it is still visible.
    group->blocksRaycasts = value >= 0.5f;
    if (std::fabs(duration) < 0.01f) {
        KillTweensOf(group, false);  // a running fade must not overwrite the value later
        FadeImmediate(tran, value);
        return {};
    }
    return Fade(tran, value, duration);
}

Tween MyUGUI::FadeWithRay(stage::Component* component, float value, float duration) {
    return component ? FadeWithRay(component->GetTransform(), value, duration) : Tween();
}

// Takes effect at once and leaves the alpha alone; the duration plays no part.
void MyUGUI::Ray(stage::Transform* tran, bool isDisplay, float /*duration*/) {
    if (stage::CanvasGroup* group = GroupOf(tran)) group->blocksRaycasts = isDisplay;
}

void MyUGUI::DisplayTran(stage::Transform* tran, bool isDisplay) {
    stage::CanvasGroup* group = GroupOf(tran);
    if (!group) return;
    group->alpha = isDisplay ? 1.0f : 0.0f;
    group->blocksRaycasts = isDisplay;
}

bool MyUGUI::IsDisplay(stage::Transform* tran) {
    stage::CanvasGroup* group = GroupOf(tran);
    return group && group->alpha > 0.5f;
}

void MyUGUI::ShowItem(stage::Transform* tran, float scaleValue, float time) {
    stage::CanvasGroup* group = GroupOf(tran);
    if (!group) return;
    // Must come before the alpha is reset, since a completing fade writes its own end value and
    // would undo the 0.
    KillTweensOf(group, true);
    group->alpha = 0;
    TweenAlpha(group, 1, 0.5f);
    tran->SetLocalScale({scaleValue, scaleValue, scaleValue});
    stage::Tweens::Scale(tran, 1.0f, time);
}

// ---- Punch, spring, scale and fade ----

Tween MyUGUI::PunchRotation(stage::Transform* target) {
    if (!target) return {};
    // A punch swings about the rotation it finds and returns to it. The running one is completed
    // first, because stopping it halfway would make its tilt the new rest pose.
    KillTweensOf(target, true);
    return stage::Tweens::PunchRotation(target, {0, 0, 50}, 1.5f, 4, 5)
        .SetEase(stage::Ease::Linear);
}

Tween MyUGUI::Spring(stage::Transform* target, float scaleValue) {
    if (!target) return {};
    // Completed for the same reason as in PunchRotation, here to keep the rest scale from
    // drifting.
    KillTweensOf(target, true);
    return stage::Tweens::PunchScale(target, {scaleValue, scaleValue, scaleValue}, 0.5f, 4, 5)
        .SetEase(stage::Ease::Linear);
}

// Showing sets the alpha to 1 at once and grows the scale from 0.1. Hiding keeps the alpha while
// the scale shrinks to 0.1 and only then drops it to 0, so the alpha jumps in both cases. `ease`
// shapes the show only.
Tween MyUGUI::ScaleAndFade(stage::Transform* target, bool isShow, float duration,
                           stage::Ease ease) {
    if (!target) return {};
    KillTweensOf(target, false);
    stage::CanvasGroup* group = GroupOf(target);
    KillTweensOf(group, false);  // also the end of an earlier hide
    if (isShow) {
        target->SetLocalScale({0.1f, 0.1f, 0.1f});
        group->alpha = 1;
        return stage::Tweens::Scale(target, 1.0f, duration).SetEase(ease);
    }
    // The hide's end state rides on a tween of its own, bound to the group, so whatever the
    // caller chains on the returned scale tween, the item ends invisible.
    stage::Ref<stage::CanvasGroup> g(group);
    // The getter and setter do nothing, so only the completion counts. With the group as its
    // target, a show started meanwhile kills this tween before it can zero the alpha.
    stage::Tweens::To(
        group, [] { return 0.0f; }, [](float) {}, 1.0f, duration)
        .OnComplete([g] {
            if (g) g->alpha = 0;
        });
    return stage::Tweens::Scale(target, 0.1f, duration);
}

// Showing grows the item to 1 in 0.5 s, swells it to 1.3 in 0.3 s and settles it at 1 in 0.2 s, 1
// s in all. Hiding swells to 1.3 in 0.5 s and then shrinks for another 0.5 s. Each link is started
// by the completion of the one before, so killing a link without completing it ends the chain
// there.
void MyUGUI::ScaleFadeWithSpring(stage::Transform* target, bool isShow) {
    if (!target) return;
    stage::Ref<stage::Transform> t(target);
    if (isShow) {
        ScaleAndFade(target, true, 0.5f, stage::Ease::Linear).OnComplete([t] {
            if (!t) return;
            stage::Tweens::Scale(t.Get(), 1.3f, 0.3f).OnComplete([t] {
                if (t) stage::Tweens::Scale(t.Get(), 1.0f, 0.2f);
            });
        });
        return;
    }
    KillTweensOf(target, false);
    stage::Tweens::Scale(target, 1.3f, 0.5f).SetEase(stage::Ease::InOutBack).OnComplete([t] {
        if (t) ScaleAndFade(t.Get(), false, 0.5f, stage::Ease::Linear);
    });
}

// ---- Moves ----

Tween MyUGUI::AnchorMoveTo(stage::Transform* tran, Vec3 direction, float duration) {
    if (!tran) return {};
    // `direction` is an offset with a length, not a unit vector: (0, 200, 0) takes an item from
    // (100, 50, 0) to (100, 250, 0). The end is fixed now, so a call made during another move
    // counts from wherever the item is at that moment.
    const Vec3 end = UIAnimatorSample::UIPosition(tran) + direction;
    if (duration > 0)
        return UIAnimatorSample::TweenUIPosition(tran, end, duration).SetEase(stage::Ease::Linear);
    UIAnimatorSample::SetUIPosition(tran, end);
    return {};
}

void MyUGUI::AnchorMoveToWithFade(stage::Transform* tran, Vec3 direction, float duration) {
    if (!tran) return;
    AnchorMoveTo(tran, direction, duration);
    stage::Ref<stage::Transform> t(tran);
    // For a duration of 2 s the fade starts at 1.5 s and lasts 0.5 s, so it ends together with the
    // move.
    MyDelayInvoke::Run(duration * 0.75f, [t, duration] {
        if (t) Fade(t.Get(), 0.0f, duration * 0.25f);
    });
}

void MyUGUI::AnchorMoveToWithDisplay(stage::Transform* tran, Vec3 direction, float duration,
                                     bool returnOriginalPos) {
    if (!tran) return;
    // The jump back has to precede AnchorMoveTo, which works out its end from the current
    // position: at x = 300 with an offset of 100, the item jumps to 200 and travels back to 300.
    if (returnOriginalPos)
        UIAnimatorSample::SetUIPosition(tran, UIAnimatorSample::UIPosition(tran) - direction);
    AnchorMoveTo(tran, direction, duration);
    // The alpha is not reset first, so an item that should appear gradually must already be
    // hidden.
    Fade(tran, 1.0f, duration * 0.25f).SetEase(stage::Ease::Linear);
}

// ---- Rotations ----
// The turn is cut into n = ceil(largest angle / 170) equal steps. No turn at all (n = 0)
// still stops the running tweens, as any new rotation does, but makes no tween.

Tween MyUGUI::RotateAdd(stage::Transform* target, Vec3 angle, float time) {
    if (!target) return {};
    const int n = int(std::ceil(LargestTurn(angle) / kMaxRotateStep));
    // Stopped without completing, so the new turn adds to the angle reached so far and not to the
    // old goal.
    KillTweensOf(target, false);
    if (n <= 0) return {};
    return RotateInSteps(target, angle / float(n), n, time / float(n));
}

Tween MyUGUI::Rotate(stage::Transform* target, Vec3 angle, float time) {
    if (!target) return {};
    int n = int(std::ceil(LargestTurn(angle) / kMaxRotateStep));
    // A plain difference per axis, with no search for a shorter way round: with z reading 90 and a
    // goal of 30, the turn is -60.
    const Vec3 turn = angle - target->LocalEulerAngles();
    // Turning back to all-zero angles: the steps follow the turn itself.
    if (n <= 0) n = int(std::ceil(LargestTurn(turn) / kMaxRotateStep));
    KillTweensOf(target, false);
    // Still 0 only when the item already stands at the all-zero angles asked for.
    if (n <= 0) return {};
    return RotateInSteps(target, turn / float(n), n, time / float(n));
}

void MyUGUI::LookAt(stage::Transform* tran, stage::Transform* target, Direction direction) {
    if (!tran || !target) return;
    LookAt(tran, target->Position(), direction);
}

void MyUGUI::LookAt(stage::Transform* tran, Vec3 targetPos, Direction direction) {
    if (!tran) return;
    Vec3 d = targetPos - tran->Position();
    // Depth is dropped so that only the bearing in the xy plane counts.
    d.z = 0;
    // Without a direction to turn to, the rotation stays as it is.
    if (d.SqrLength() < 1e-12f) return;
    const float towards = std::atan2(d.y, d.x) * stage::kRad2Deg;
    // For a target straight above, the bearing is 90, which gives a rotation of 0 for Up, 90 for
    // Right, -90 for Left and 180 for Down. Any tilt about x or y is replaced by 0.
    tran->SetRotation(stage::Quat::Euler(0, 0, towards - AxisAngle(direction)));
}

void MyUGUI::LookAt(stage::Transform* tran, Vec3 targetPos) {
    LookAt(tran, targetPos, Direction::Up);
}

// ---- Layout and sorting ----

void MyUGUI::ToFullScreen(stage::Transform* tran) {
    if (tran) StretchOverParent(tran, 1);
}

void MyUGUI::ToFullScreen(stage::GameObject* go) {
    if (go) StretchOverParent(go->GetTransform(), 1);
}

void MyUGUI::ToFullScreen2(stage::Transform* tran) {
    if (tran) StretchOverParent(tran, 1.5f);
}

void MyUGUI::ToFullScreen2(stage::GameObject* go) {
    if (go) StretchOverParent(go->GetTransform(), 1.5f);
}

void MyUGUI::ToTop(stage::Transform* tran) {
    if (!tran) return;
    auto* canvas = tran->GetGameObject()->GetOrAddComponent<stage::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 88;
}

void MyUGUI::ToTop2(stage::Transform* tran) {
    if (!tran) return;
    auto* canvas = tran->GetGameObject()->GetOrAddComponent<stage::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 102;
}

void MyUGUI::ToNormal(stage::Transform* tran, bool withRay) {
    if (!tran) return;
    // Looked up without adding, since an object that has no canvas has nothing to undo. A canvas
    // that is found stays on the object with its sorting reset.
    auto* canvas = tran->GetGameObject()->GetComponent<stage::Canvas>();
    if (!canvas) return;
    canvas->overrideSorting = false;
    canvas->sortingOrder = 0;
    // Pointer hits on every canvas come from the event system's one graphic raycaster.
    if (withRay) stage::EventSystem::Get();
}

void MyUGUI::RectScale(stage::Transform* tran, float maxWidth, float maxHeight) {
    auto* rect = dynamic_cast<stage::RectTransform*>(tran);
    if (!rect) return;
    // The rectangle's present shape picks the side to fix, and the texture's shape gives the
    // other. For 400 x 100 within 200 x 100, 40000 > 20000, so the width becomes 200 and a 2:1
    // texture makes the height 100.
    const stage::Vec2 size = rect->Size();
    // width / height > maxWidth / maxHeight, without dividing by a zero side.
    if (size.x * maxHeight > maxWidth * size.y)
        RectScaleWithWidth(tran, maxWidth);
    else
        RectScaleWithHeight(tran, maxHeight);
}

void MyUGUI::RectScaleWithWidth(stage::Transform* tran, float width) {
    if (!tran) return;
    const stage::Texture* texture = SpriteTexture(tran, true, "RectScaleWithWidth");
    if (!texture) return;
    // A 512 x 256 texture at width 300 gives a height of 150.
    SetRectSize(tran, width, width * float(texture->Height()) / float(texture->Width()));
}

void MyUGUI::RectScaleWithHeight(stage::Transform* tran, float height) {
    if (!tran) return;
    const stage::Texture* texture = SpriteTexture(tran, false, "RectScaleWithHeight");
    if (!texture) return;
    SetRectSize(tran, height * float(texture->Width()) / float(texture->Height()), height);
}

}  // namespace wl
