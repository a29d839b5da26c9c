/*
 * Runs a tool through a fixed sequence in which each step schedules the next: Play waits for the
 * drag to report StandBy, StandBy leads to Click by timer or tap, and MainItemPlay and
 * MoveOutScreen follow by timer or tween end. The panel is visible from Play until Finish. Delays
 * between steps reuse kMoveTime, so a change to it shifts moves and waits together.
 */
#include "game/interaction/item_fly_in_out.h"

#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/follow_mouse.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(ItemFlyInOut) {
    t.Field("startPos", &ItemFlyInOut::startPos)
        .Field("inPos", &ItemFlyInOut::inPos)
        .Field("standByPos", &ItemFlyInOut::standByPos)
        .Field("usePos", &ItemFlyInOut::usePos)
        .Field("outPos", &ItemFlyInOut::outPos)
        .Field("mainItem", &ItemFlyInOut::mainItem)
        .Field("mainItemSlot", &ItemFlyInOut::mainItemSlot)
        .Field("ItemAutoPlay", &ItemFlyInOut::ItemAutoPlay)
        .Field("PlayingTime", &ItemFlyInOut::PlayingTime)
        .Field("finishMessage", &ItemFlyInOut::finishMessage);
    t.Method("Play", &ItemFlyInOut::Play)
        .Method("StandBy", &ItemFlyInOut::StandBy)
        .Method("Click", &ItemFlyInOut::Click)
        .Method("MainItemPlay", &ItemFlyInOut::MainItemPlay)
        .Method("MoveOutScreen", &ItemFlyInOut::MoveOutScreen)
        .Method("Finish", &ItemFlyInOut::Finish);
}

namespace {
// Turning blocksRaycasts off along with the alpha keeps the invisible panel from catching taps.
// The object itself stays active.
void Show(stage::GameObject* go, bool on) {
    auto* group = go->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
}
}  // namespace

void ItemFlyInOut::Start() {
    Show(GetGameObject(), false);
}

bool ItemFlyInOut::Ready() const {
    if (mainItem && mainItemSlot) return true;
    stage::Log::Warning("ItemFlyInOut: mainItem or mainItemSlot missing on " +
                        GetGameObject()->Name());
    return false;
}

void ItemFlyInOut::Play() {
    Show(GetGameObject(), true);
    if (!Ready()) return;
    stage::Transform* slot = mainItemSlot->GetTransform();
    // The slot jumps back to the start first, so a repeated Play does not fly in from where the
    // last run left it.
    if (startPos) {
        slot->SetPosition(startPos->GetTransform()->Position());
        slot->SetRotation(startPos->GetTransform()->Rotation());
    }
    if (inPos) stage::Tweens::Move(slot, inPos->GetTransform()->Position(), kMoveTime);
    MyPlaySound::Play("物品入场");
    auto* drag = mainItem->GetOrAddComponent<FollowMouse>();
    drag->targetPosGO = standByPos;
    drag->followStartType = FollowStartType::ClickStart;
    // The drag reports its arrival by name, so this string has to match the method registered
    // above.
    drag->actionMessage = MyMessage(GetGameObject(), "StandBy", this);
    drag->NotCancel = true;
    drag->positionResetWhenUntouch = true;
    drag->ShakeWhenWait = true;
    drag->Init();
    drag->Play();
}

void ItemFlyInOut::StandBy() {
    if (!Ready()) return;
    // The drag ends here so that the finger no longer competes with the moves that follow; Play
    // adds a new one.
    if (auto* drag = mainItem->GetComponent<FollowMouse>()) stage::Destroy(drag);
    stage::Transform* slot = mainItemSlot->GetTransform();
    if (standByPos) stage::Tweens::Move(slot, standByPos->GetTransform()->Position(), kMoveTime);
    if (ItemAutoPlay) {
        // The wait equals the length of the move above, so the tool has arrived before it is used.
        Invoke("Click", kMoveTime);
        return;
    }
    mainItem->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { Click(); }, this);
}

void ItemFlyInOut::Click() {
    if (!Ready()) return;
    // Removing the relay keeps later taps from starting the use a second time.
    if (auto* relay = mainItem->GetComponent<PointerDown>()) stage::Destroy(relay);
    if (!usePos) {
        MainItemPlay();
        return;
    }
    stage::Transform* slot = mainItemSlot->GetTransform();
    stage::Transform* use = usePos->GetTransform();
    stage::Tweens::Move(slot, use->Position(), kMoveTime);
    stage::Tweens::Rotate(slot, use->EulerAngles(), kMoveTime);
    Invoke("MainItemPlay", kMoveTime);
}

void ItemFlyInOut::MainItemPlay() {
    if (!Ready()) return;
    mainItem->SendMessage("Play");  // logged when nothing takes it
    // With ItemAutoPlay, usePos and outPos set and PlayingTime 2, counted from StandBy: Click at
    // 0.5 s, this method at 1.0 s, MoveOutScreen at 3.0 s, Finish at 3.5 s.
    if (PlayingTime >= 0) Invoke("MoveOutScreen", PlayingTime);
}

void ItemFlyInOut::MoveOutScreen() {
    MyPlaySound::SmallSuccess();
    // Without a place to fly to, the sequence still ends properly and finishMessage goes out.
    if (!outPos || !mainItemSlot) {
        Finish();
        return;
    }
    MyPlaySound::Play("物品离场");
    stage::Tweens::Move(mainItemSlot->GetTransform(), outPos->GetTransform()->Position(), kMoveTime)
        .OnComplete([this] { Finish(); }, this);
}

void ItemFlyInOut::Finish() {
    // Hidden before the message, because a receiver that calls Play straight away would otherwise
    // have its panel hidden again.
    Show(GetGameObject(), false);
    finishMessage.SendMessage();
}

}  // namespace wl
