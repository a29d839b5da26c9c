/*
 * Keeps UI items scaling, drifting, jumping or fading through chains of tweens, where the
 * completion of one starts the next. `tweener` holds the latest tween and `loop_` counts restarts.
 * A chained completion carries the count it was started under and goes on only while that count
 * still stands, so raising it cuts off the old chain even if its completion still runs. Durations
 * for scaling, moving and jumping are drawn at random for each tween, which keeps items from
 * running in step.
 */
#include "game/presentation/ui_loop_anims.h"

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/random.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(UIAnimBase) {
    t.Field("autoStart", &UIAnimBase::autoStart);
    t.Method("Init", &UIAnimBase::Init).Method("Play", &UIAnimBase::Play);
}
STAGE_REGISTER(UIScaleAnim) {
    t.Field("scaleMin", &UIScaleAnim::scaleMin)
        .Field("scaleMax", &UIScaleAnim::scaleMax)
        .Field("durationMin", &UIScaleAnim::durationMin)
        .Field("durationMax", &UIScaleAnim::durationMax)
        .Field("ease", &UIScaleAnim::ease)
        .Field("StopWhenTouch", &UIScaleAnim::StopWhenTouch);
    t.Method("ToMax", &UIScaleAnim::ToMax)
        .Method("ToMin", &UIScaleAnim::ToMin)
        .Method("Stop", &UIScaleAnim::Stop);
}
STAGE_REGISTER(UIMoveAnim) {
    t.Field("OffsetY", &UIMoveAnim::OffsetY)
        .Field("OffsetX", &UIMoveAnim::OffsetX)
        .Field("timeMin", &UIMoveAnim::timeMin)
        .Field("timeMax", &UIMoveAnim::timeMax)
        .Field("StartTop", &UIMoveAnim::StartTop)
        .Field("StartLeft", &UIMoveAnim::StartLeft)
        .Field("turnChangeAngle", &UIMoveAnim::turnChangeAngle);
    t.Method("Play", &UIMoveAnim::Play)
        .Method("FlowTop", &UIMoveAnim::FlowTop)
        .Method("FlowDown", &UIMoveAnim::FlowDown)
        .Method("FlowLeft", &UIMoveAnim::FlowLeft)
        .Method("FlowRight", &UIMoveAnim::FlowRight)
        .Method("Stop", &UIMoveAnim::Stop);
}
STAGE_REGISTER(UIJumpAnim) {
    t.Field("durationMin", &UIJumpAnim::durationMin)
        .Field("durationMax", &UIJumpAnim::durationMax)
        .Field("jumpPower", &UIJumpAnim::jumpPower)
        .Field("isLoop", &UIJumpAnim::isLoop)
        .Field("startLiZiTemplate", &UIJumpAnim::startLiZiTemplate)
        .Field("liZiExportPos", &UIJumpAnim::liZiExportPos)
        .Field("jumpSoundName", &UIJumpAnim::jumpSoundName);
    t.Method("PlayOneTime", &UIJumpAnim::PlayOneTime).Method("Stop", &UIJumpAnim::Stop);
}
STAGE_REGISTER(UIFadeAnim) {
    t.Field("duration", &UIFadeAnim::duration)
        .Field("AutoStart", &UIFadeAnim::AutoStart)
        .Field("isLoop", &UIFadeAnim::isLoop);
    t.Method("Fade", &UIFadeAnim::Fade)
        .Method("Show", &UIFadeAnim::Show)
        .Method("Init", &UIFadeAnim::Init);
}

// Kills `tween` completing it, after bumping `loop` so that its completion chains nothing.
static void Restart(stage::Tween& tween, unsigned& loop) {
    ++loop;
    // The member is emptied before the kill, so callbacks run by the completion do not find the
    // ending tween in it.
    stage::Tween old = tween;
    tween = {};
    old.Kill(true);
}

void UIAnimBase::Start() {
    Init();
    if (autoStart) Play();
}

// ---- UIScaleAnim ----

void UIScaleAnim::ToMax() {
    ScaleTo(scaleMax, true);
}

void UIScaleAnim::ToMin() {
    ScaleTo(scaleMin, false);
}

void UIScaleAnim::ScaleTo(stage::Vec3 scale, bool toMax) {
    const unsigned loop = ++loop_;
    // Not completed, so the new scaling starts from the size reached so far.
    tweener.Kill(false);
    tweener =
        stage::Tweens::Scale(GetTransform(), scale, stage::Random::Range(durationMin, durationMax))
            .SetEase(ease)
            .OnComplete(
                [this, loop, toMax] {
                    if (loop_ != loop) return;
                    toMax ? ToMin() : ToMax();
                },
                this);
}

// Eases back to scale 1 instead of freezing. This last tween has no completion, so nothing follows
// it.
void UIScaleAnim::Stop() {
    ++loop_;
    tweener.Kill(false);
    tweener = stage::Tweens::Scale(GetTransform(), stage::Vec3{1, 1, 1},
                                   stage::Random::Range(durationMin, durationMax))
                  .SetEase(ease);
}

// ---- UIMoveAnim ----

void UIMoveAnim::Start() {
    // Taken before Play, because a flow with turnChangeAngle overwrites the angles.
    defAngle = GetTransform()->LocalEulerAngles();
    Play();
}

void UIMoveAnim::Play() {
    ++loop_;
    tweener.Kill(false);
    vertical_.Kill(false);
    // The travel is centred on where the item stands now: y = 100 with OffsetY = 20 gives startY =
    // 120 and endY = 80. The first leg therefore covers 20 and later ones 40, in times drawn from
    // the same range. The sign of an offset decides the side: FlowLeft heads for x + OffsetX, the
    // larger x when OffsetX is positive.
    const stage::Vec3 p = GetTransform()->LocalPosition();
    if (OffsetY != 0) {
        startY = p.y + OffsetY;
        endY = p.y - OffsetY;
        StartTop ? FlowTop() : FlowDown();
    }
    if (OffsetX != 0) {
        startX = p.x + OffsetX;
        endX = p.x - OffsetX;
        StartLeft ? FlowLeft() : FlowRight();
    }
}

void UIMoveAnim::FlowTop() {
    Flow(true, startY, &UIMoveAnim::FlowDown);
}

void UIMoveAnim::FlowDown() {
    Flow(true, endY, &UIMoveAnim::FlowTop);
}

void UIMoveAnim::FlowLeft() {
    if (turnChangeAngle) GetTransform()->SetLocalEulerAngles(defAngle);
    Flow(false, startX, &UIMoveAnim::FlowRight);
}

void UIMoveAnim::FlowRight() {
    // A half turn about y makes the item face the other way on this leg. It is set from defAngle
    // and not added to the current angles, so the turns do not pile up.
    if (turnChangeAngle) GetTransform()->SetLocalEulerAngles(defAngle + stage::Vec3{0, 180, 0});
    Flow(false, endX, &UIMoveAnim::FlowLeft);
}

void UIMoveAnim::Flow(bool vertical, float to, void (UIMoveAnim::*next)()) {
    // Read without raising it: all legs of one Play share its count, and a newer Play ends them
    // together.
    const unsigned loop = loop_;
    const float time = stage::Random::Range(timeMin, timeMax);
    stage::Transform* t = GetTransform();
    tweener =
        (vertical ? stage::Tweens::LocalMoveY(t, to, time) : stage::Tweens::LocalMoveX(t, to, time))
            .SetEase(stage::Ease::Linear)
            .OnComplete(
                [this, loop, next] {
                    if (loop_ == loop) (this->*next)();
                },
                this);
}

void UIMoveAnim::Stop() {
    tweener.Kill(false);
}

// ---- UIJumpAnim ----

stage::Tween UIJumpAnim::Jump() {
    stage::Transform* t = GetTransform();
    // The jump ends at the position it starts from, so it has to begin at rest. This is why Play
    // and PlayOneTime complete a running jump through Restart: dropped in the air, its height
    // would become the new ground.
    return stage::Tweens::LocalJump(t, t->LocalPosition(), jumpPower, 1,
                                    stage::Random::Range(durationMin, durationMax));
}

void UIJumpAnim::Play() {
    Restart(tweener, loop_);
    MyPlaySound::Play(jumpSoundName);
    // Read after Restart, which raises the count; an earlier reading would never match and Landed
    // would not be called.
    const unsigned loop = loop_;
    tweener = Jump().OnComplete(
        [this, loop] {
            if (loop_ == loop) Landed();
        },
        this);
}

void UIJumpAnim::Landed() {
    // The next jump is chained before the effect, so a missing template skips the effect without
    // ending the loop.
    if (isLoop) Play();
    stage::GameObject* original = startLiZiTemplate.Get();
    if (!original) return;
    stage::GameObject* parent = GetGameObject()->Parent();
    // The copy goes under the grandparent, or under no parent, so it does not move along with the
    // jumping item.
    stage::GameObject* effect =
        ObjectTools::CreateEntity(original, parent ? parent->Parent() : nullptr);
    if (!effect) return;
    if (liZiExportPos) effect->GetTransform()->SetPosition(liZiExportPos->Position());
    if (auto* particles = effect->GetComponent<stage::ParticleSystem>()) particles->Play();
}

// Ends a running loop and makes one bare jump: without a sound or a completion, neither an effect
// nor another jump follows, even with isLoop set.
void UIJumpAnim::PlayOneTime() {
    Restart(tweener, loop_);
    tweener = Jump();
}

void UIJumpAnim::Stop() {
    ++loop_;
    tweener.Kill(false);
}

// ---- UIFadeAnim ----

void UIFadeAnim::Fade() {
    FadeTo(0, &UIFadeAnim::Show);
}

void UIFadeAnim::Show() {
    FadeTo(1, &UIFadeAnim::Fade);
}

void UIFadeAnim::FadeTo(float alpha, void (UIFadeAnim::*next)()) {
    Restart(tweener, loop_);
    const unsigned loop = loop_;
    tweener = MyUGUI::Fade(GetGameObject(), alpha, duration)
                  .SetEase(stage::Ease::Linear)
                  .OnComplete(
                      [this, loop, next] {
                          // isLoop is tested when a fade ends, so clearing it lets the current
                          // fade finish and the item then rests at that alpha.
                          if (loop_ == loop && isLoop) (this->*next)();
                      },
                      this);
}

}  // namespace wl
