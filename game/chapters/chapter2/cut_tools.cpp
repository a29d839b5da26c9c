/*
 * Runs a cut as a chain of callbacks. The first arrival at the trigger latches the cut and
 * switches the collider off, a delayed call starts the swing, the end of the right half's swing
 * starts the fade, and the end of that fade sends the message. The right half carries the timing
 * while the left only follows. The scissors below are timed by delayed calls too, and the names
 * passed to Invoke match the methods registered here.
 */
#include "game/chapters/chapter2/cut_tools.h"

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/physics2d/collider2d.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(CutOpen) {
    t.Field("triggerActivation", &CutOpen::triggerActivation)
        .Field("left", &CutOpen::left)
        .Field("right", &CutOpen::right)
        .Field("finishMessage", &CutOpen::finishMessage);
    t.Method("Play", &CutOpen::Play).Method("AnimPlay", &CutOpen::AnimPlay);
}
STAGE_REGISTER(JianDaoCtrl) {
    t.Field("item1", &JianDaoCtrl::item1)
        .Field("item2", &JianDaoCtrl::item2)
        .Field("pieceTemplate", &JianDaoCtrl::pieceTemplate)
        .Field("export", &JianDaoCtrl::export_);
    t.Method("AnimPlay", &JianDaoCtrl::AnimPlay)
        .Method("Anim1", &JianDaoCtrl::Anim1)
        .Method("AnimEnd", &JianDaoCtrl::AnimEnd);
}

// ---- CutOpen ----

void CutOpen::Start() {
    // The search replaces a triggerActivation set in the scene data, even when it finds nothing.
    triggerActivation = GetGameObject()->GetComponentInChildren<TriggerActivation>(true);
    if (!triggerActivation) {
        stage::Log::Warning("CutOpen: " + GetGameObject()->Path() + ": trigger is null");
        return;
    }
    triggerActivation->OnTrigger.AddListener(
        [this](stage::Vec3, stage::GameObject*) { OnTrigger(); }, this);
}

void CutOpen::OnTrigger() {
    if (cut_) return;
    cut_ = true;
    if (auto* box =
            triggerActivation ? triggerActivation->GetComponent<stage::BoxCollider2D>() : nullptr)
        box->SetEnabled(false);
    Invoke("Play", kPlayDelay);
}

void CutOpen::Play() {
    // Separate from cut_, since Play can be called without the trigger: called 1 s into the delay,
    // it makes the delayed call at 1.5 s return here.
    if (played_) return;
    played_ = true;
    if (left)
        stage::Tweens::Rotate(left.Get(), {0, 0, 180}, kSwingTime,
                              stage::RotateMode::FastBeyond360);
    // Without a right half there is no tween to wait for, so the chain goes on at once and the
    // message still goes out.
    if (!right) {
        stage::Log::Warning("CutOpen: " + GetGameObject()->Path() + " has no right half");
        Opened();
        return;
    }
    stage::Tweens::Rotate(right.Get(), {0, 0, -180}, kSwingTime, stage::RotateMode::FastBeyond360)
        .OnComplete([this] { Opened(); }, this);
}

void CutOpen::Opened() {
    if (left) MyUGUI::Fade(left.Get(), 0.0f, kFadeTime);
    if (!right) {
        finishMessage.SendMessage();
        return;
    }
    // Counted from the trigger, the message leaves at 1.5 + 0.5 + 0.5 = 2.5 s.
    MyUGUI::Fade(right.Get(), 0.0f, kFadeTime)
        .OnComplete([this] { finishMessage.SendMessage(); }, this);
}

// ---- JianDaoCtrl ----

void JianDaoCtrl::AnimPlay() {
    // A snip takes 0.3 s to open and 0.2 s to shut, so the next starts as the last ends.
    Anim1();
    Invoke("Anim1", 0.5f);
    Invoke("Anim1", 1.0f);
    Invoke("AnimEnd", 1.5f);
}

void JianDaoCtrl::Anim1() {
    MyPlaySound::Play("剪子");
    if (pieceTemplate && export_) {
        if (stage::GameObject* piece =
                ObjectTools::CreateEntity(pieceTemplate.Get(), export_.Get()))
            piece->SetActive(true);
    }
    if (!item1 || !item2) return;
    stage::Tweens::LocalRotate(item1.Get(), {0, 0, -15}, 0.3f);
    // The callback holds its own references and tests them, so a blade gone by then is skipped.
    stage::Ref<stage::Transform> a = item1, b = item2;
    stage::Tweens::LocalRotate(item2.Get(), {0, 0, 15}, 0.3f).OnComplete([a, b] {
        if (a) stage::Tweens::LocalRotate(a.Get(), {0, 0, 5}, 0.2f);
        if (b) stage::Tweens::LocalRotate(b.Get(), {0, 0, -5}, 0.2f);
    });
}

void JianDaoCtrl::AnimEnd() {
    if (item1) stage::Tweens::LocalRotate(item1.Get(), {0, 0, 0}, 0.2f);
    if (item2) stage::Tweens::LocalRotate(item2.Get(), {0, 0, 0}, 0.2f);
}

}  // namespace wl
