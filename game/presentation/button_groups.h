#pragma once
// Buttons with a little more than a click:
//   ButtonPackage    an expandable menu: its ButtonItems fan out along their slots (open
//                    layout) or fold back (folded layout), swinging while they move; items
//                    hidden in a layout fade out after arriving and stop taking the pointer.
//   GroupBtn         a radio group by groupId: the clicked button shows selectedDisplay, the
//                    others of its group unselectedDisplay (GroupBtnEvent on the bus).
//   ButtonWithEvent  sends clickMsg on every click.
//   ButtonGroupLock  registers its object under groupName for the whole run.
#include <map>
#include <string>
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/event_bus.h"
#include "stage/core/type_registry.h"

namespace wl {

enum class ButtonItemDirection { horizonta = 0, vertical = 1 };

struct ButtonDisplayInfo {
    STAGE_RECORD(ButtonDisplayInfo)

    ButtonItemDirection direction = ButtonItemDirection::vertical;
    int index = 0;
    bool isDisplay = false;
};

class ButtonItem : public stage::Component {
    STAGE_COMPONENT(ButtonItem, stage::Component)
public:
    using Direction = ButtonItemDirection;
    ButtonDisplayInfo displayInfo1;  // folded
    ButtonDisplayInfo displayInfo2;  // open
};

class ButtonPackage : public stage::Component {
    STAGE_COMPONENT(ButtonPackage, stage::Component)
public:
    static constexpr float kDefaultTime = 0.3f;
    static constexpr float kSwingAngle = 60;

    std::vector<stage::Ref<ButtonItem>> items;
    bool isOpen = false;
    float space = 200;

    void ChangeDisplay(float time);
    void ChangeDisplay(bool value, float time);
    void DisplayType1() { ChangeDisplay(true, -1); }
    void DisplayType2() { ChangeDisplay(false, -1); }
    void Toggle() { ChangeDisplay(-1); }

protected:
    void Awake() override;
};

struct GroupBtnEvent {
    std::string EventName;
    std::string groupId;
    stage::Ref<stage::GameObject> clickGO;
    static GroupBtnEvent e;

    GroupBtnEvent() = default;
    explicit GroupBtnEvent(std::string name) : EventName(std::move(name)) {}
    static void Click(const std::string& groupId, stage::GameObject* clickGO);
    static void Trigger(const std::string& EventName);
};

class GroupBtn : public stage::Component {
    STAGE_COMPONENT(GroupBtn, stage::Component)
public:
    std::string groupId = "Group1";
    stage::Ref<stage::GameObject> selectedDisplay;
    stage::Ref<stage::GameObject> unselectedDisplay;
    bool defSelected = false;

    void Click();
    // Shown as the selected one of its group (the alpha of selectedDisplay).
    bool IsSelected() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGroupEvent(const GroupBtnEvent& event);
    void ShowSelected(bool selected);
    stage::ScopedConnection subscription_;
};

class ButtonWithEvent : public stage::Component {
    STAGE_COMPONENT(ButtonWithEvent, stage::Component)
public:
    MyMessage clickMsg;

protected:
    void Start() override;
};

class ButtonGroupLock : public stage::Component {
    STAGE_COMPONENT(ButtonGroupLock, stage::Component)
public:
    std::string groupName;
    // Group name -> objects registered under it (destroyed ones stay; nothing reads them).
    static std::map<std::string, std::vector<stage::Ref<stage::GameObject>>> BtnDic;

protected:
    void Awake() override;
};

}  // namespace wl

STAGE_ENUM(wl::ButtonItemDirection, {"horizonta", 0}, {"vertical", 1})
