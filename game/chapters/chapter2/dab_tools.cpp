/*
 * Moves the tools in the finger and fades in the marks they leave. The tweezers keep one handle
 * for the turns of both arms, so a new pinch or opening replaces the one under way. The medicine
 * tool runs a chain in which the end of one step starts the next: dab, hold, return, particles
 * off.
 */
#include "game/chapters/chapter2/dab_tools.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/ui_effects.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(NieZiCtrl) {
    t.Field("n0", &NieZiCtrl::n0).Field("n1", &NieZiCtrl::n1).Field("time", &NieZiCtrl::time);
    t.Method("AnimPlay", &NieZiCtrl::AnimPlay).Method("AnimStop", &NieZiCtrl::AnimStop);
}
STAGE_REGISTER(TieItemCtrl) {}
STAGE_REGISTER(XianCtrl) {
    t.Field("displayItem", &XianCtrl::displayItem).Field("hideItem", &XianCtrl::hideItem);
}
STAGE_REGISTER(YaoItemCtrl) {}
STAGE_REGISTER(YaoDragCtrl) {
    t.Field("image", &YaoDragCtrl::image)
        .Field("startPos", &YaoDragCtrl::startPos)
        .Field("movePos", &YaoDragCtrl::movePos)
        .Field("particle", &YaoDragCtrl::particle);
    t.Method("AnimPlay", &YaoDragCtrl::AnimPlay);
}

namespace {
constexpr float kDabTime = 0.3f;
constexpr float kHoldTime = 0.3f;
constexpr float kBackTime = 0.2f;
}  // namespace

// ---- NieZiCtrl ----

void NieZiCtrl::TurnTo(float angle) {
    // Stops a turn still running, so an AnimStop within `time` of AnimPlay does not leave two
    // tweens working on the same arms.
    turns_.Kill();
    turns_ = TwoArmPinch::Turn(n0.Get(), n1.Get(), angle, time);
}

void NieZiCtrl::AnimPlay() {
    TurnTo(kPinchAngle);
}

void NieZiCtrl::AnimStop() {
    TurnTo(0);
}

// ---- The spots ----

void TieItemCtrl::AnimPlay() {
    MyPlaySound::Play("创可贴");
    FadeInSelf::AnimPlay();
}

void XianCtrl::AnimPlay() {
    // fadeTime comes from FadeInSelf, so the two pictures swap over the stitch's own setting.
    FadeInSelf::AnimPlay();
    if (displayItem) MyUGUI::Fade(displayItem.Get(), 1.0f, fadeTime);
    if (hideItem) MyUGUI::Fade(hideItem.Get(), 0.0f, fadeTime);
}

// ---- YaoDragCtrl ----

void YaoDragCtrl::AnimPlay() {
    // One dab takes 0.3 s there, 0.3 s held and 0.2 s back: 0.8 s in all.
    if (!image || !movePos) return;
    stage::Tweens::LocalMove(image.Get(), movePos->LocalPosition(), kDabTime);
    // Move and turn last equally long, so the end of the turn stands for both.
    stage::Tweens::LocalRotate(image.Get(), movePos->LocalEulerAngles(), kDabTime)
        .OnComplete([this] { Dabbed(); }, this);
}

void YaoDragCtrl::Dabbed() {
    if (particle) {
        particle->GetGameObject()->SetActive(true);
        particle->Play();
    }
    // Its target is this tool: the call dies with it.
    stage::Tweens::DelayedCall(kHoldTime, [this] { MoveBack(); }).SetTarget(this);
}

void YaoDragCtrl::MoveBack() {
    if (!image || !startPos) return;
    stage::Tweens::LocalRotate(image.Get(), startPos->LocalEulerAngles(), kBackTime);
    stage::Tweens::LocalMove(image.Get(), startPos->LocalPosition(), kBackTime)
        .OnComplete([this] { Back(); }, this);
}

void YaoDragCtrl::Back() {
    if (!particle) return;
    particle->Stop();
    particle->GetGameObject()->SetActive(false);
}

}  // namespace wl
