#include "game/chapters/chapter2/dab_tools.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/ui_effects.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(NieZiCtrl) {
    t.Field("n0", &NieZiCtrl::n0).Field("n1", &NieZiCtrl::n1).Field("time", &NieZiCtrl::time);
    t.Method("AnimPlay", &NieZiCtrl::AnimPlay).Method("AnimStop", &NieZiCtrl::AnimStop);
}
STAGE_REGISTER(TieItemCtrl) {
    t.Method("AnimPlay", &TieItemCtrl::AnimPlay);
}
STAGE_REGISTER(XianCtrl) {
    t.Field("displayItem", &XianCtrl::displayItem).Field("hideItem", &XianCtrl::hideItem);
    t.Method("AnimPlay", &XianCtrl::AnimPlay);
}
STAGE_REGISTER(YaoItemCtrl) {
    t.Method("AnimPlay", &YaoItemCtrl::AnimPlay);
}
STAGE_REGISTER(YaoDragCtrl) {
    t.Field("image", &YaoDragCtrl::image)
        .Field("startPos", &YaoDragCtrl::startPos)
        .Field("movePos", &YaoDragCtrl::movePos)
        .Field("particle", &YaoDragCtrl::particle);
    t.Method("AnimPlay", &YaoDragCtrl::AnimPlay);
}

namespace {
constexpr float kFadeTime = 0.5f;
constexpr float kDabTime = 0.3f;
constexpr float kHoldTime = 0.3f;
constexpr float kBackTime = 0.2f;
}  // namespace

// ---- NieZiCtrl ----

void NieZiCtrl::TurnTo(float angle) {
    tweener1.Kill();
    tweener2.Kill();
    if (n1) tweener1 = stage::Tweens::LocalRotate(n1.Get(), {0, 0, angle}, time);
    if (n0) tweener2 = stage::Tweens::LocalRotate(n0.Get(), {0, 0, -angle}, time);
}

void NieZiCtrl::AnimPlay() {
    TurnTo(5);
}

void NieZiCtrl::AnimStop() {
    TurnTo(0);
}

// ---- The spots ----

void TieItemCtrl::AnimPlay() {
    MyPlaySound::Play("创可贴");
    MyUGUI::Fade(GetGameObject(), 1.0f, kFadeTime);
}

void XianCtrl::AnimPlay() {
    MyUGUI::Fade(GetGameObject(), 1.0f, kFadeTime);
    if (displayItem) MyUGUI::Fade(displayItem.Get(), 1.0f, kFadeTime);
    if (hideItem) MyUGUI::Fade(hideItem.Get(), 0.0f, kFadeTime);
}

void YaoItemCtrl::AnimPlay() {
    MyUGUI::Fade(GetGameObject(), 1.0f, kFadeTime);
}

// ---- YaoDragCtrl ----

void YaoDragCtrl::AnimPlay() {
    if (!image || !movePos) return;
    stage::Tweens::LocalMove(image.Get(), movePos->LocalPosition(), kDabTime);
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
