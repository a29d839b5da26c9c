#pragma once
// Completion watchers of the hand games. Each ends two sequences, StartBtn's (the button
// that starts the hand) and Hand's, and sends its message.
//
// ItemDrag2Trigger: FinishCheck() (bound in scene data, typically to the goods'
// TriggerActivation.OnTrigger or a step's finish message) counts the goods of GoodsArray
// that are gone or have lost their box collider, reports the fraction and drives the
// scene's progress bar; each check that finds more goods done than the one before plays
// `triggerSound` (a sound group; none when empty), so every thing done answers.
// ItemDrag2Inventory: when the bag (Inventory) has swallowed a thing and nothing under
// GoodsParent carries a TriggerActivation any more, the game is over.
#include <string>
#include <vector>

#include "game/interaction/value_events.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class ItemDrag2Trigger : public stage::Component {
    STAGE_COMPONENT(ItemDrag2Trigger, stage::Component)
public:
    stage::Ref<stage::Transform> StartBtn;
    stage::Ref<stage::Transform> Hand;
    stage::Ref<stage::Transform> GoodsParent;
    // Not read.
    float handAnimTime = 0.5f;
    std::string triggerSound;
    bool IsShowProgressBar = true;
    float completion = 0;
    FloatEvent CompletionChangeEvent;
    MyMessage finMsg;
    std::vector<stage::Ref<stage::GameObject>> GoodsArray;

    void FinishCheck();
    void Finish();

private:
    int done_ = 0;  // goods found done by the last check
};

class ItemDrag2Inventory : public stage::Component {
    STAGE_COMPONENT(ItemDrag2Inventory, stage::Component)
public:
    stage::Ref<stage::Transform> StartBtn;
    stage::Ref<stage::Transform> Hand;
    stage::Ref<stage::Transform> HandContent;
    stage::Ref<stage::Transform> GoodsParent;
    // Not read.
    std::string EnterInvSound;
    stage::Ref<stage::Transform> Inventory;
    MyMessage finMsg;

    void FinishCheck();

protected:
    void Start() override;

private:
    stage::ListenerId listener_ = 0;
};

}  // namespace wl
