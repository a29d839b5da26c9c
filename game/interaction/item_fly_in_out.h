#pragma once
// ItemFlyInOut: a tool on its panel flies in from `startPos` to `inPos`, the player drags it
// to `standByPos`, it is used (moved to `usePos` when set, then told "Play") and, after
// `PlayingTime` seconds (never by itself when negative), flies out to `outPos` and
// finishMessage goes out. `mainItemSlot` is what moves between the places; `mainItem`,
// inside it, is what the player drags and taps. With ItemAutoPlay off the tool waits at the
// stand-by place for a tap.
//   {"type": "ItemFlyInOut", "startPos": "Canvas/Tool/Start", "inPos": "Canvas/Tool/In",
//    "standByPos": "Canvas/Tool/StandBy", "usePos": "Canvas/Tool/Use",
//    "outPos": "Canvas/Tool/Out", "mainItemSlot": "Canvas/Tool/Slot",
//    "mainItem": "Canvas/Tool/Slot/Item", "PlayingTime": 2,
//    "finishMessage": {"TargetGO": "Canvas/Game", "MessageName": "PlayNext"}}
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

class ItemFlyInOut : public stage::Component {
    STAGE_COMPONENT(ItemFlyInOut, stage::Component)
public:
    static constexpr float kMoveTime = 0.5f;

    stage::Ref<stage::GameObject> startPos;
    stage::Ref<stage::GameObject> inPos;
    stage::Ref<stage::GameObject> standByPos;
    stage::Ref<stage::GameObject> usePos;
    stage::Ref<stage::GameObject> outPos;
    stage::Ref<stage::GameObject> mainItem;
    stage::Ref<stage::GameObject> mainItemSlot;
    bool ItemAutoPlay = true;
    float PlayingTime = 5;
    MyMessage finishMessage;

    // Flies in and waits to be dragged.
    void Play();
    // The item reached the stand-by place.
    void StandBy();
    void Click();
    void MainItemPlay();
    void MoveOutScreen();
    void Finish();

protected:
    void Start() override;

private:
    bool Ready() const;
};

}  // namespace wl
