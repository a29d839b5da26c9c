#pragma once
// DragBtn: a copy pulled out of a list that follows the finger that pulled it. Each time it has moved 0.2
// world units its check point is tested; on a target it activates the target's
// TriggerActivation and vanishes. Lifting the finger lets it glide back to where it was
// made, fade and vanish (it can still land on a target on the way). Every live copy is
// listed so that ClearGroup() can remove those of one group.
//
// Kept for scene data, doing nothing at run time: ScrollViewWithDragCreateBtn,
// UISwitchAndDragBtnCreate, UISwitchAndDragBtn2Create.
#include <string>
#include <vector>

#include "game/interaction/my_trigger_check.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/input/press_hold.h"

namespace wl {

class DragBtn : public stage::Component {
    STAGE_COMPONENT(DragBtn, stage::Component)
public:
    static constexpr float kCheckStep = 20 * 0.01f;  // 20 UI units in world units
    static constexpr float kGlideTime = 0.5f;
    static constexpr float kFadeTime = 0.2f;

    stage::Vec3 defPos{0, 0, 0};
    // Not read.
    int id = 0;
    MyTriggerCheck myTriggerCheck;
    std::string groupId;

    // Destroys the live copies of `targetGroupId` and forgets the dead ones.
    static void ClearGroup(const std::string& targetGroupId);
    // The copies started and not yet destroyed (dead ones forgotten at ClearGroup).
    static std::vector<DragBtn*> Active();

    // Starts following the finger whose press is the newest still down.
    void SetActive();
    // Starts following `finger`.
    void Follow(const stage::PressHold& finger);
    // Glides back, fades and goes.
    void Cancel();

    bool IsFollowing() const { return isActive && !cancelled_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arrive(stage::GameObject* target);
    void Forget();

    bool isActive = false;
    bool cancelled_ = false;
    bool gone_ = false;
    stage::Vec3 lastPos{0, 0, 0};
    stage::PressHold finger_;
    static inline std::vector<stage::Ref<DragBtn>> ActiveDragBtns;
};

class ScrollViewWithDragCreateBtn : public stage::Component {
    STAGE_COMPONENT(ScrollViewWithDragCreateBtn, stage::Component)
public:
    stage::Ref<stage::GameObject> triggerObject;
    MyMessage clickMsg;
};

class UISwitchAndDragBtnCreate : public stage::Component {
    STAGE_COMPONENT(UISwitchAndDragBtnCreate, stage::Component)
};

class UISwitchAndDragBtn2Create : public stage::Component {
    STAGE_COMPONENT(UISwitchAndDragBtn2Create, stage::Component)
};

}  // namespace wl
