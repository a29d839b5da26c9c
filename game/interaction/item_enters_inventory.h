#pragma once
// ItemEntersInventory: a thing dropping into a bag. Enter() turns it upright with a spin,
// moves it to the bag's mouth (`Entranc`), then inside (`Inner`), hides the bag (through the
// bag's ViewItemDisplay, added when it has none) and destroys the thing 0.3 s later;
// finishEvent fires for each thing that goes. The thing becomes a child of the bag. A new Enter() while the
// last thing is still there destroys that one at once (its finishEvent fires then, and
// again if its own end already had).
//   {"type": "ItemEntersInventory", "Entranc": "Canvas/Bag/Mouth", "Inner": "Canvas/Bag/In",
//    "soundName": "shua", "effectPrafab": "Particle/Sparkle"}
// ItemCarryHand: the picture of a carried thing on a hand, shown on "ShowItem" and hidden
// on "HideItem".
// ItemAnimPlay: a plain receiver of "AnimPlay" and "AnimStop" for hands and touched
// targets: a bounce, and a picture faded in on play (out on stop when `hideOnStop`).
#include <string>

#include "stage/core/event_list.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/tween/tween.h"

namespace wl {

class ItemEntersInventory : public stage::Component {
    STAGE_COMPONENT(ItemEntersInventory, stage::Component)
public:
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kMoveTime = 0.1f;
    static constexpr float kVanishDelay = 0.3f;

    stage::Ref<stage::Transform> Entranc;
    stage::Ref<stage::Transform> Inner;
    std::string soundName;
    stage::EventList finishEvent;
    stage::TemplateRef effectPrafab;
    stage::Ref<stage::Transform> effectDisplayPos;

    void Enter(stage::Transform* item);

    stage::Transform* LastGoods() const { return lastGoods.Get(); }

protected:
    void Start() override;

private:
    void AtMouth(stage::Ref<stage::Transform> item);
    void Inside();

    stage::Tween tweener1;
    stage::Tween tweener2;
    stage::Tween spin_;
    stage::Ref<stage::Transform> lastGoods;
};

class ItemCarryHand : public stage::Component {
    STAGE_COMPONENT(ItemCarryHand, stage::Component)
public:
    static constexpr float kFadeTime = 0.5f;

    stage::Ref<stage::Transform> DisplayGoods;

    void ShowItem();
    void HideItem();

protected:
    void Start() override;
};

class ItemAnimPlay : public stage::Component {
    STAGE_COMPONENT(ItemAnimPlay, stage::Component)
public:
    static constexpr float kFadeTime = 0.3f;

    stage::Ref<stage::Transform> display;
    bool hideOnStop = false;
    bool bounce = true;

    void AnimPlay();
    void AnimStop();

protected:
    void Start() override;
};

}  // namespace wl
