/*
 * Turns touches into circles of the spoon, and circles into progress. A touch raises playTime;
 * StartCircle and MoveNext then chain one short tween per point, each completion starting the
 * next, until CircleDone counts the circle and either begins another or lets the spoon rest.
 * isMoving keeps a second chain from starting while one runs, and isFinish turns touches away once
 * the tenth circle is in. FlyInScreen has to come first, since it attaches the touch listener.
 */
#include "game/chapters/chapter6/stirrer.h"

#include <algorithm>

#include "game/chapters/chapter6/cafe_game.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/touch_readers.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(JiaoBanQiCtrl) {
    t.Field("posParent", &JiaoBanQiCtrl::posParent)
        .Field("posList", &JiaoBanQiCtrl::posList)
        .Field("moveItem", &JiaoBanQiCtrl::moveItem)
        .Field("jianTou", &JiaoBanQiCtrl::jianTou)
        .Field("outScreenPos", &JiaoBanQiCtrl::outScreenPos)
        .Field("wanCtrl", &JiaoBanQiCtrl::wanCtrl)
        .Field("jiaoBanValue", &JiaoBanQiCtrl::jiaoBanValue)
        .Field("myTouchPad", &JiaoBanQiCtrl::myTouchPad)
        .Field("finishMsg", &JiaoBanQiCtrl::finishMsg)
        .Field("index", &JiaoBanQiCtrl::index)
        .Field("playTime", &JiaoBanQiCtrl::playTime)
        .Field("isMoving", &JiaoBanQiCtrl::isMoving)
        .Field("isFinish", &JiaoBanQiCtrl::isFinish);
    t.Method("FlyInScreen", &JiaoBanQiCtrl::FlyInScreen)
        .Method("Play", &JiaoBanQiCtrl::Play)
        .Method("InvokeFinish", &JiaoBanQiCtrl::InvokeFinish);
}

void JiaoBanQiCtrl::Start() {
    // Filled afresh from the children of posParent, whose order is the order of the circle;
    // entries already there are dropped.
    posList.clear();
    if (posParent)
        for (size_t i = 0; i < posParent->ChildCount(); ++i) posList.emplace_back(posParent->GetChild(i));
    if (posList.empty()) stage::Log::Warning("JiaoBanQiCtrl: no circle points under posParent on " + Name());
    if (jianTou) {
        jianTou->alpha = 0;
        MyUGUI::Fade(jianTou->GetTransform(), 1.0f, 0.5f);
    }
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    // The spoon stays invisible and lets the pointer through until FlyInScreen reverses both.
    group->alpha = 0;
    group->blocksRaycasts = false;
}

void JiaoBanQiCtrl::SetFill(float fill, float duration) {
    auto* image = moveItem ? moveItem->GetGameObject()->GetComponent<stage::Image>() : nullptr;
    if (!image) return;
    // A zero duration sets the fill at once instead of making a tween; FlyInScreen uses this to
    // start from a full picture.
    if (duration <= 0) {
        image->SetFillAmount(fill);
        return;
    }
    stage::TweenFloat(image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); },
                      fill, duration);
}

void JiaoBanQiCtrl::FlyInScreen() {
    if (!flown_.First() || !moveItem) return;
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = 1;
    group->blocksRaycasts = true;
    // The spoon's place in the scene is its landing point, so it must be read before the next line
    // moves the spoon away.
    home_ = moveItem->Position();
    if (outScreenPos) moveItem->SetPosition(outScreenPos->Position());
    SetFill(1, 0);
    // The flight lasts 1 s, so the dip runs from 0.75 s to 0.85 s and is over before the spoon
    // lands.
    stage::Tweens::DelayedCall(0.75f, [this] { SetFill(0.8f, 0.1f); }).SetTarget(this);
    jiaoBanValue = 0;
    if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
    stage::Tweens::Move(moveItem.Get(), home_, kFlyTime).OnComplete([this] {
        // Listening starts only after landing: a circle begun in flight would put two moves on the
        // same transform. listening_ keeps one touch from being heard twice.
        if (!myTouchPad || listening_) return;
        listening_ = true;
        myTouchPad->touchEvent.AddListener([this] { Play(); }, this);
    }, this);
}

void JiaoBanQiCtrl::Play() {
    if (isFinish || !moveItem) return;
    if (jianTou) MyUGUI::Fade(jianTou->GetTransform(), 0.0f, 0.5f);
    // playTime includes the circle now running. Three quick touches give 1, 2, 2: the first runs,
    // the second waits and the third is absorbed.
    playTime = std::min(playTime + 1, kMaxQueued);
    if (isMoving) return;
    isMoving = true;
    StartCircle();
}

void JiaoBanQiCtrl::StartCircle() {
    index = 0;
    MyPlaySound::Play("shua");
    MoveNext();
}

void JiaoBanQiCtrl::MoveNext() {
    // Null points are skipped. When no point is left the circle counts as done, so with an empty
    // posList a touch completes its circle at once.
    if (!moveItem) return;
    while (index < int(posList.size()) && !posList[size_t(index)]) ++index;
    if (index >= int(posList.size())) {
        CircleDone();
        return;
    }
    const stage::Vec3 to = posList[size_t(index)]->Position();
    // Advanced before the tween starts, so that the completion call finds the next point.
    ++index;
    stage::Tweens::Move(moveItem.Get(), to, kPointTime).SetEase(stage::Ease::Linear).OnComplete([this] { MoveNext(); },
                                                                                                   this);
}

void JiaoBanQiCtrl::CircleDone() {
    ++circles_;
    // Three circles give 3 / 10 = 0.3; without the casts the whole-number division would give 0
    // until the tenth.
    jiaoBanValue = std::min(1.0f, float(circles_) / float(kCircles));
    if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateValue(jiaoBanValue, 0.2f);
    if (wanCtrl) wanCtrl->CafeJiaoBanValueSet(jiaoBanValue);
    // isFinish is set before the queue is looked at below, so a circle still waiting after the
    // tenth is dropped.
    if (circles_ >= kCircles && finished_.First()) {
        isFinish = true;
        MyPlaySound::PlayDef(SoundName::Cheer);
        Invoke("InvokeFinish", 0.5f);
    }
    // The finished circle leaves the queue here. From 2 it drops to 1 and another starts with
    // isMoving still set; from 1 it drops to 0 and the spoon rests.
    playTime = std::max(0, playTime - 1);
    if (playTime > 0 && !isFinish) {
        StartCircle();
        return;
    }
    isMoving = false;
    if (!isFinish && jianTou) MyUGUI::Fade(jianTou->GetTransform(), 1.0f, 0.5f);
}

void JiaoBanQiCtrl::InvokeFinish() {
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    SetFill(1, 0.1f);
    if (!moveItem) return;
    // Without outScreenPos the move goes nowhere but still takes its time, so its completion hides
    // the spoon and sends finishMsg all the same.
    const stage::Vec3 out = outScreenPos ? outScreenPos->Position() : moveItem->Position();
    stage::Tweens::Move(moveItem.Get(), out, kFlyTime).OnComplete([this] {
        auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        finishMsg.SendMessage();
    }, this);
}

}  // namespace wl
