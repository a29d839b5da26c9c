/*
 * Runs three kinds of timed UI steps. The path mover starts one tween per point and lets its
 * completion start the next; the reminder compares the clock with a stored time on each update;
 * the stepper hides one display and shows its successor in a delayed call. Delayed calls name
 * their method by string, so a renamed method needs its string changed too.
 */
#include "game/interaction/ui_step_anims.h"

#include "game/common/pointer_relays.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(UIMovePath) {
    t.Field("posArray", &UIMovePath::posArray)
        .Field("timeArray", &UIMovePath::timeArray)
        .Field("finMsg", &UIMovePath::finMsg)
        .Field("index", &UIMovePath::index);
    t.Method("Move", &UIMovePath::Move);
}
STAGE_REGISTER(UILongTimeReminder) {
    t.Field("lastReminderTime", &UILongTimeReminder::lastReminderTime)
        .Field("waitTime", &UILongTimeReminder::waitTime);
    t.Method("UpdateReminderTime", &UILongTimeReminder::UpdateReminderTime)
        .Method("ActionOneTime", &UILongTimeReminder::ActionOneTime)
        .Method("InitInvoke", &UILongTimeReminder::InitInvoke);
}
STAGE_REGISTER(UIButtonChange) {
    t.Field("viewItems", &UIButtonChange::viewItems).Field("index", &UIButtonChange::index);
    t.Method("Play", &UIButtonChange::Play)
        .Method("ShowNext", &UIButtonChange::ShowNext)
        .Method("ShowItem", &UIButtonChange::ShowItem);
}

// ---- UIMovePath ----

void UIMovePath::Move() {
    index = 0;
    MoveStep();
}

// Runs one leg and is called again when its tween completes. With two points the calls see index
// 0, 1 and 2, and the third sends finMsg. An empty posArray sends it at once.
void UIMovePath::MoveStep() {
    if (index >= int(posArray.size())) {
        finMsg.SendMessage();
        return;
    }
    // A missing time or an unset point ends the path without finMsg: two points with one time make
    // one move, then log index 1.
    if (index < 0 || index >= int(timeArray.size()) || !posArray[size_t(index)]) {
        stage::Log::Error("UIMovePath: OutOfRange at " + std::to_string(index) + " on " + Name());
        return;
    }
    const stage::Vec3 to = posArray[size_t(index)]->Position();
    const float time = timeArray[size_t(index)];
    // Advanced before the tween starts, so its completion finds the next entry.
    ++index;
    stage::Tweens::Move(GetTransform(), to, time).OnComplete([this] { MoveStep(); }, this);
}

// ---- UILongTimeReminder ----

void UILongTimeReminder::Start() {
    Invoke("InitInvoke", 0.1f);
}

void UILongTimeReminder::InitInvoke() {
    auto reset = [this] { UpdateReminderTime(); };
    if (auto* button = GetComponent<stage::Button>()) button->onClick.AddListener(reset, this);
    if (auto* relay = GetComponent<PointerDown>()) relay->trigger.AddListener(reset, this);
}

void UILongTimeReminder::UpdateReminderTime() {
    lastReminderTime = stage::Time::Now();
}

void UILongTimeReminder::Update() {
    // The shake itself restarts the wait: after a click at 12 s and no more input, shakes follow
    // just past 17 s and 22 s.
    if (stage::Time::Now() > lastReminderTime + kInterval) {
        MyUGUI::PunchRotation(GetTransform());
        UpdateReminderTime();
    }
}

// ---- UIButtonChange ----

ViewItemDisplay* UIButtonChange::At(int i) const {
    if (i < 0 || i >= int(viewItems.size())) {
        stage::Log::Error("UIButtonChange: OutOfRange " + std::to_string(i) + " on " + Name());
        return nullptr;
    }
    return viewItems[size_t(i)].Get();
}

// The index moves on at once, the display 0.8 s later. From index 0 this hides item 0, and
// ShowItem then shows item 1. After the last item At logs the index and ShowItem shows nothing.
void UIButtonChange::ShowNext() {
    if (ViewItemDisplay* shown = At(index)) shown->Hide();
    ++index;
    Invoke("ShowItem", 0.8f);
}

void UIButtonChange::ShowItem() {
    ViewItemDisplay* next = At(index);
    if (!next) return;
    next->Show();
    next->GetGameObject()->GetOrAddComponent<UIInteractiveManager>()->Play();
}

}  // namespace wl
