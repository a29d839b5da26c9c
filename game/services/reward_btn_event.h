#pragma once
// RewardBtnEvent, the reward record on the event bus (one shared instance, like MyADEvent),
// and RewardBtnFinishTest, a listener that logs each one (for checking the event in a scene).
#include <string>

#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

struct RewardBtnEvent {
    std::string EventName;
    std::string rewardKey;
    stage::Ref<stage::GameObject> clickGO;

    RewardBtnEvent() = default;
    explicit RewardBtnEvent(std::string name) : EventName(std::move(name)) {}

    static RewardBtnEvent e;
    // Broadcasts "FinishReward" with the unlocked key and the button's object (none when
    // the button is gone).
    static void FinishReward(const std::string& rewardKey, stage::GameObject* clickGO);
    // Broadcasts another name with the previous key and object.
    static void Trigger(const std::string& name);
};

class RewardBtnFinishTest : public stage::Component {
    STAGE_COMPONENT(RewardBtnFinishTest, stage::Component)
protected:
    void Awake() override;
};

}  // namespace wl
