/*
 * Turns UI objects by tweening the local rotation of their transform. Two of the components chain
 * one-shot tweens, each completion starting the next, and keep a loop number that every restart
 * raises, so a callback from an earlier chain finds a different number and does nothing. The spin
 * leaves the repetition to a single endless tween and stops it by its target, without keeping a
 * handle.
 */
#include "game/presentation/ui_rotate_anims.h"

#include "game/presentation/ui_effects.h"
#include "stage/core/random.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(UILoopRotateAnim) {
    t.Field("m_duration", &UILoopRotateAnim::m_duration)
        .Field("delayMin", &UILoopRotateAnim::delayMin)
        .Field("delayMax", &UILoopRotateAnim::delayMax)
        .Field("angleZMin", &UILoopRotateAnim::angleZMin)
        .Field("angleZMax", &UILoopRotateAnim::angleZMax)
        .Field("AutoStart", &UILoopRotateAnim::AutoStart);
    t.Method("ToLeft", &UILoopRotateAnim::ToLeft).Method("ToRight", &UILoopRotateAnim::ToRight);
}
STAGE_REGISTER(UIPunchRotationAnim) {
    t.Field("autoStart", &UIPunchRotationAnim::autoStart);
    t.Method("Punch", &UIPunchRotationAnim::Punch).Method("Stop", &UIPunchRotationAnim::Stop);
}
STAGE_REGISTER(UIRotate) {
    t.Field("m_duration", &UIRotate::m_duration)
        .Field("offsetZ", &UIRotate::offsetZ)
        .Field("AutoStart", &UIRotate::AutoStart);
    t.Method("PlayAnim", &UIRotate::PlayAnim)
        .Method("SetSpeedAndRestart", &UIRotate::SetSpeedAndRestart)
        .Method("Stop", &UIRotate::Stop);
}

// ---- UILoopRotateAnim ----

void UILoopRotateAnim::Start() {
    if (AutoStart) ToLeft();
}

void UILoopRotateAnim::ToLeft() {
    TurnTo(angleZMin, true);
}

void UILoopRotateAnim::ToRight() {
    TurnTo(angleZMax, false);
}

// The target repeats the present x and y, so only z is given a new angle. The random wait comes
// before every turn, the first included: with the default delays and duration a turn ends 3.5 to
// 5.5 seconds after this call.
void UILoopRotateAnim::TurnTo(float angleZ, bool left) {
    const unsigned loop = ++loop_;
    tweener.Kill(false);
    stage::Transform* t = GetTransform();
    const stage::Vec3 now = t->LocalEulerAngles();
    tweener =
        stage::Tweens::LocalRotate(t, {now.x, now.y, angleZ}, m_duration, stage::RotateMode::Fast)
            .SetDelay(stage::Random::Range(delayMin, delayMax))
            .OnComplete(
                [this, loop, left] {
                    if (loop_ != loop) return;
                    left ? ToRight() : ToLeft();
                },
                this);
}

// ---- UIPunchRotationAnim ----

void UIPunchRotationAnim::Start() {
    if (autoStart) Punch(0);
}

void UIPunchRotationAnim::Punch(float delay) {
    // Raised before the old tween is killed, so a completion callback run by that kill holds a
    // stale number and cannot start a second chain.
    ++loop_;
    stage::Tween old = tweener;
    tweener = {};
    old.Kill(true);
    const unsigned loop = loop_;
    tweener = MyUGUI::PunchRotation(GetTransform())
                  .SetDelay(delay)
                  .OnComplete(
                      [this, loop] {
                          if (loop_ == loop) Punch(stage::Random::Range(3.0f, 5.0f));
                      },
                      this);
}

void UIPunchRotationAnim::Stop() {
    ++loop_;
    tweener.Kill(true);
}

// ---- UIRotate ----

void UIRotate::Start() {
    if (AutoStart) PlayAnim();
}

void UIRotate::PlayAnim() {
    stage::Transform* t = GetTransform();
    stage::TweenManager::Get().KillTarget(t);
    const float z = t->LocalEulerAngles().z;
    // Each round adds the same step: from z 10 with offsetZ 30 the first round goes to -20 and the
    // next to -50. Linear easing keeps the speed even where two rounds meet.
    stage::Tweens::LocalRotate(t, {0, 0, z - offsetZ}, m_duration, stage::RotateMode::FastBeyond360)
        .SetEase(stage::Ease::Linear)
        .SetLoops(-1, stage::LoopType::Incremental);
}

// The value is degrees per m_duration, not per second. The running tween took its end angle from
// the old offset, so a new one needs a restart.
void UIRotate::SetSpeedAndRestart(float value) {
    offsetZ = value;
    PlayAnim();
}

void UIRotate::Stop() {
    stage::TweenManager::Get().KillTarget(GetTransform());
}

}  // namespace wl
