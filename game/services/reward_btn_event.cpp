/*
 * Fills one shared record and broadcasts that same object on the engine's bus, so a field that a
 * call does not set keeps its value from the call before; the test listener logs the name and key
 * of each record it hears.
 */
#include "game/services/reward_btn_event.h"

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace wl {

RewardBtnEvent RewardBtnEvent::e;
STAGE_RUN_STATE_RESET(SharedRewardBtnEvent) {
    RewardBtnEvent::e = RewardBtnEvent();
}

STAGE_REGISTER(RewardBtnFinishTest) {}

void RewardBtnEvent::FinishReward(const std::string& rewardKey, stage::GameObject* clickGO) {
    e.EventName = "FinishReward";
    e.rewardKey = rewardKey;
    e.clickGO = clickGO;
    stage::Engine::Current().Bus().Broadcast(e);
}

// After FinishReward("a", button), Trigger("X") sends "X" with key "a" and that button.
void RewardBtnEvent::Trigger(const std::string& name) {
    e.EventName = name;
    stage::Engine::Current().Bus().Broadcast(e);
}

void RewardBtnFinishTest::Awake() {
    stage::Engine::Current().Bus().Subscribe<RewardBtnEvent>([](RewardBtnEvent& event) {
        stage::Log::Info("激励广告完成事件");
        stage::Log::Info(event.EventName);
        stage::Log::Info(event.rewardKey);
    });
}

}  // namespace wl
