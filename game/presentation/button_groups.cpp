/*
 * Adds layouts, radio selection and messages to plain buttons. ButtonPackage moves its items
 * between two stored layouts, at once or with tweens. A GroupBtn never changes its look directly
 * on a click: it broadcasts a GroupBtnEvent, and each subscribed button of the group, the clicked
 * one included, compares the sender with itself. The event object and the lock registry are static
 * and shared, and are cleared by the run-state reset.
 */
#include "game/presentation/button_groups.h"

#include "game/common/my_play_sound.h"
#include "stage/core/engine.h"
#include "stage/core/run_state.h"
#include "stage/tween/shortcuts.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(ButtonDisplayInfo) {
    t.Field("direction", &ButtonDisplayInfo::direction);
    t.Field("index", &ButtonDisplayInfo::index);
    t.Field("isDisplay", &ButtonDisplayInfo::isDisplay);
}

STAGE_REGISTER(ButtonItem) {
    t.Field("displayInfo1", &ButtonItem::displayInfo1);
    t.Field("displayInfo2", &ButtonItem::displayInfo2);
}

STAGE_REGISTER(ButtonPackage) {
    t.Field("items", &ButtonPackage::items);
    t.Field("isOpen", &ButtonPackage::isOpen);
    t.Field("space", &ButtonPackage::space);
    t.Method("DisplayType1", &ButtonPackage::DisplayType1);
    t.Method("DisplayType2", &ButtonPackage::DisplayType2);
    t.Method("Toggle", &ButtonPackage::Toggle);
    // ChangeDisplay is overloaded; the cast picks the one-argument form that flips the state.
    t.Method("ChangeDisplay", static_cast<void (ButtonPackage::*)(float)>(&ButtonPackage::ChangeDisplay));
}

STAGE_REGISTER(GroupBtn) {
    t.Field("groupId", &GroupBtn::groupId);
    t.Field("selectedDisplay", &GroupBtn::selectedDisplay);
    t.Field("unselectedDisplay", &GroupBtn::unselectedDisplay);
    t.Field("defSelected", &GroupBtn::defSelected);
    t.Method("Click", &GroupBtn::Click);
}

STAGE_REGISTER(ButtonWithEvent) {
    t.Field("clickMsg", &ButtonWithEvent::clickMsg);
}

STAGE_REGISTER(ButtonGroupLock) {
    t.Field("groupName", &ButtonGroupLock::groupName);
}

GroupBtnEvent GroupBtnEvent::e;
std::map<std::string, std::vector<stage::Ref<stage::GameObject>>> ButtonGroupLock::BtnDic;
STAGE_RUN_STATE_RESET(ButtonGroupsShared) {
    GroupBtnEvent::e = GroupBtnEvent();
    ButtonGroupLock::BtnDic.clear();
}

namespace {

// A hidden item keeps its object active; it is transparent and lets the pointer through to what
// lies behind.
void SetShown(stage::GameObject* go, bool shown) {
    auto* group = go->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
}

// Changes alpha alone, unlike SetShown(), so pointer blocking stays as it was. A null object is
// allowed, which makes both displays of a GroupBtn optional.
void SetAlpha(stage::GameObject* go, float alpha) {
    if (go) go->GetOrAddComponent<stage::CanvasGroup>()->alpha = alpha;
}

}  // namespace

// ---- ButtonPackage ----

void ButtonPackage::Awake() {
    if (items.empty()) {
        for (ButtonItem* item : GetGameObject()->GetComponentsInChildren<ButtonItem>(true))
            items.emplace_back(item);
    }
    // Starts folded and without animation, whatever isOpen was set to beforehand.
    ChangeDisplay(false, 0);
}

void ButtonPackage::ChangeDisplay(float time) {
    ChangeDisplay(!isOpen, time);
}

void ButtonPackage::ChangeDisplay(bool value, float time) {
    isOpen = value;
    // A negative time asks for the default 0.3 seconds, as Toggle() does with -1; zero is kept and
    // means snap into place.
    const float t = time >= 0 ? time : kDefaultTime;
    stage::TweenManager& tweens = stage::TweenManager::Get();
    for (const auto& ref : items) {
        ButtonItem* item = ref.Get();
        if (!item) continue;
        stage::Transform* tr = item->GetTransform();
        stage::GameObject* go = item->GetGameObject();
        const ButtonDisplayInfo& layout = value ? item->displayInfo2 : item->displayInfo1;
        // Ends the motion of an earlier change, so reversing a menu halfway does not leave two
        // moves pulling at one transform.
        tweens.KillTarget(tr);
        // Slots are local offsets from the parent. With space 200, index 2 lies at x 400 in a
        // horizontal layout and at y -400 in a vertical one.
        stage::Vec3 slot = layout.direction == ButtonItemDirection::horizonta
                               ? stage::Vec3{space * layout.index, 0, 0}
                               : stage::Vec3{0, -space * layout.index, 0};
        // Items that will be visible appear before they travel; those to be hidden stay visible
        // until they arrive.
        if (layout.isDisplay) SetShown(go, true);
        if (t <= 0) {
            tr->SetLocalPosition(slot);
            // Clears any tilt left by a swing that was cut short.
            tr->SetLocalEulerAngles({0, 0, 0});
            if (!layout.isDisplay) SetShown(go, false);
            continue;
        }
        // Copied to a plain bool so that the callback, which runs later, does not depend on the
        // layout reference.
        const bool display = layout.isDisplay;
        // With t at 0.3 the tilt waits 0.15 seconds and reaches 60 degrees at 0.3, as the move
        // ends; the completion callback then turns the item upright over another 0.15.
        stage::Tweens::LocalRotate(tr, {0, 0, kSwingAngle}, t / 2).SetDelay(t / 2);
        stage::Tweens::LocalMove(tr, slot, t)
            .OnComplete(
                [tr, go, t, display] {
                    stage::Tweens::LocalRotate(tr, {0, 0, 0}, t / 2);
                    if (!display) SetShown(go, false);
                },
                go);
    }
}

// ---- GroupBtnEvent and GroupBtn ----

void GroupBtnEvent::Click(const std::string& groupId, stage::GameObject* clickGO) {
    // Fills the one shared event, overwriting the previous click. A handler that needs the values
    // later should copy them.
    e.EventName = "ClickItem";
    e.groupId = groupId;
    e.clickGO = clickGO;
    stage::Engine::Current().Bus().Broadcast(e);
}

// Sets the name only; groupId and clickGO still hold what the last click left there.
void GroupBtnEvent::Trigger(const std::string& EventName) {
    e.EventName = EventName;
    stage::Engine::Current().Bus().Broadcast(e);
}

void GroupBtn::Start() {
    // The default choice takes the same path as a real click, sound included, and reaches only the
    // buttons subscribed by then.
    if (defSelected) Click();
    if (auto* button = GetGameObject()->GetComponent<stage::Button>())
        button->onClick.AddListener([this] { Click(); }, this);
}

void GroupBtn::OnEnable() {
    // Listens only while enabled. A disabled button misses its group's clicks and keeps its last
    // look until the next one after it is enabled again.
    subscription_ = stage::Engine::Current().Bus().Subscribe<GroupBtnEvent>(
        [this](GroupBtnEvent& event) { OnGroupEvent(event); });
}

void GroupBtn::OnDisable() {
    subscription_.Disconnect();
}

void GroupBtn::Click() {
    MyPlaySound::PlayDef(SoundName::Btn);
    GroupBtnEvent::Click(groupId, GetGameObject());
}

void GroupBtn::OnGroupEvent(const GroupBtnEvent& event) {
    // Other event names and other groups are ignored, so several groups can share the bus.
    if (event.EventName != "ClickItem" || event.groupId != groupId) return;
    ShowSelected(event.clickGO.Get() == GetGameObject());
}

void GroupBtn::ShowSelected(bool selected) {
    SetAlpha(selectedDisplay.Get(), selected ? 1.0f : 0.0f);
    SetAlpha(unselectedDisplay.Get(), selected ? 0.0f : 1.0f);
}

bool GroupBtn::IsSelected() const {
    auto* group = selectedDisplay ? selectedDisplay->GetComponent<stage::CanvasGroup>() : nullptr;
    // The look is the state: there is no separate flag. Without a selectedDisplay, or before it
    // has a CanvasGroup, the answer is false.
    return group && group->alpha > 0.5f;
}

// ---- ButtonWithEvent and ButtonGroupLock ----

void ButtonWithEvent::Start() {
    // A button added here keeps whatever enabled state it starts with.
    stage::Button* button = GetGameObject()->GetOrAddComponent<stage::Button>();
    button->onClick.AddListener([this] { clickMsg.SendMessage(); }, this);
}

void ButtonGroupLock::Awake() {
    // Objects without a group name are not listed. Entries are added on waking and are not removed
    // on destruction.
    if (!groupName.empty()) BtnDic[groupName].emplace_back(GetGameObject());
}

}  // namespace wl
