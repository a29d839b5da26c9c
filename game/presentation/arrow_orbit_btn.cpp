/*
 * Runs a gesture in which one finger lights a row of arrows in order. Start() gives every arrow a
 * relay that reports presses and entries with its index; Update() watches the raw pointer changes
 * to start the trace and to cancel it on lift. currentIndex is the arrow due next: -1 while
 * waiting, 0 after the press, and the arrow count once all are lit. DisplaySelf() lights the due
 * arrow and ActiveNext() moves on, calling Finish() past the end.
 */
#include "game/presentation/arrow_orbit_btn.h"

#include <cmath>

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(ArrowOrbitArrow) {
    t.Field("index", &ArrowOrbitArrow::index);
    t.Field("enterEnabled", &ArrowOrbitArrow::enterEnabled);
    t.Field("downEnabled", &ArrowOrbitArrow::downEnabled);
    t.Field("gesture", &ArrowOrbitArrow::gesture);
}

STAGE_REGISTER(ArrowOrbitBtn) {
    t.Field("btnParent", &ArrowOrbitBtn::btnParent);
    t.Field("btns", &ArrowOrbitBtn::btns);
    t.Field("finishMessage", &ArrowOrbitBtn::finishMessage);
    t.Field("currentIndex", &ArrowOrbitBtn::currentIndex);
    t.Field("isFlicker", &ArrowOrbitBtn::isFlicker);
    t.Method("Restart", &ArrowOrbitBtn::Restart);
    t.Method("Cancel", &ArrowOrbitBtn::Cancel);
    t.Method("DisplaySelf", &ArrowOrbitBtn::DisplaySelf);
    t.Method("ActiveNext", &ArrowOrbitBtn::ActiveNext);
    t.Method("Finish", &ArrowOrbitBtn::Finish);
    t.Method("FlickerStart", &ArrowOrbitBtn::FlickerStart);
    t.Method("FlickerEnd", &ArrowOrbitBtn::FlickerEnd);
}

namespace {

ArrowOrbitBtn* CreateFrom(const char* path, stage::Vec3 position, stage::Transform* parent) {
    stage::GameObject* go = ObjectTools::CreateEntity(path, parent);
    if (!go) return nullptr;
    go->GetTransform()->SetPosition(position);
    auto* gesture = go->GetComponent<ArrowOrbitBtn>();
    // The caller gets null in this case too, so a result has to be checked even when the template
    // exists.
    if (!gesture) stage::Log::Warning(std::string("no ArrowOrbitBtn in ") + path);
    return gesture;
}

stage::Graphic* GraphicOf(stage::GameObject* arrow) {
    return arrow ? arrow->GetComponent<stage::Graphic>() : nullptr;
}

void FadeArrow(stage::GameObject* arrow, float alpha, float duration) {
    stage::Graphic* g = GraphicOf(arrow);
    if (!g) return;
    // Stops an earlier fade on the same graphic, so a quick cancel and retrace do not leave two
    // tweens writing one alpha.
    stage::TweenManager::Get().KillTarget(g);
    stage::Tweens::Fade(g, alpha, duration);
}

}  // namespace

void ArrowOrbitArrow::OnPointerDown(stage::PointerEventData& e) {
    if (downEnabled && gesture) gesture->ArrowPressed(index, e.pointerId);
}

void ArrowOrbitArrow::OnPointerEnter(stage::PointerEventData& e) {
    if (enterEnabled && gesture) gesture->ArrowEntered(index, e.pointerId);
}

ArrowOrbitBtn* ArrowOrbitBtn::Create(stage::Vec3 position, stage::Transform* parent) {
    return CreateFrom(kTemplate, position, parent);
}

ArrowOrbitBtn* ArrowOrbitBtn::CreateRound(stage::Vec3 position, stage::Transform* parent) {
    return CreateFrom(kRoundTemplate, position, parent);
}

void ArrowOrbitBtn::Start() {
    // With a btnParent its children, in child order, replace whatever btns held; without one the
    // list set beforehand is used.
    if (btnParent) {
        btns.clear();
        for (size_t i = 0; i < btnParent->ChildCount(); ++i)
            btns.emplace_back(btnParent->GetChild(i)->GetGameObject());
    }
    for (size_t i = 0; i < btns.size(); ++i) {
        if (!btns[i]) continue;
        auto* arrow = btns[i]->GetOrAddComponent<ArrowOrbitArrow>();
        arrow->index = int(i);
        arrow->gesture = this;
        // Only the first arrow reports presses; the rest are reached by sliding onto them.
        arrow->downEnabled = i == 0;
    }
    Cancel();
}

// Back to the waiting state: all arrows dark, only the first open to entries and blinking. It
// leaves finger_ alone; Update() clears that before calling here.
void ArrowOrbitBtn::Cancel() {
    for (size_t i = 0; i < btns.size(); ++i) {
        if (!btns[i]) continue;
        if (auto* arrow = btns[i]->GetComponent<ArrowOrbitArrow>()) arrow->enterEnabled = i == 0;
        FadeArrow(btns[i].Get(), 0, 0.1f);
    }
    // One before the first arrow, so that the ActiveNext() in Press() lands on 0.
    currentIndex = -1;
    isFlicker = true;
}

void ArrowOrbitBtn::Press(int pointerId) {
    finger_ = pointerId;
    ActiveNext();
}

void ArrowOrbitBtn::Update() {
    if (finished_ || currentIndex >= int(btns.size())) return;
    for (const stage::PointerChange& change : stage::Input::PointerChanges()) {
        // A press anywhere starts the trace, not just one on an arrow. While finger_ is set,
        // further presses fall through.
        if (change.kind == stage::PointerChange::Kind::Down && finger_ < 0) {
            Press(change.pointerId);
        } else if (change.kind == stage::PointerChange::Kind::Up && change.pointerId == finger_) {
            finger_ = -1;
            Cancel();
        }
        // Press() can finish the gesture at once when there are no arrows; the remaining changes
        // are then dropped.
        if (finished_) return;
    }
    if (isFlicker && !btns.empty() && btns[0]) {
        if (stage::Graphic* g = GraphicOf(btns[0].Get())) {
            // Half-second blink cycle: at time 10.1 the remainder is 0.1 and the arrow is hidden,
            // at 10.4 it is 0.4 and the arrow is opaque.
            float t = float(std::fmod(stage::Engine::Current().Time().time, 0.5));
            stage::Color c = g->color;
            c.a = t > 0.25f ? 1.0f : 0.0f;
            g->color = c;
        }
    }
}

void ArrowOrbitBtn::ArrowPressed(int index, int pointerId) {
    if (finished_ || index != 0) return;
    // The press may reach the arrow before this frame's update sees it: take it here.
    if (finger_ < 0) Press(pointerId);
    // If Update() took the press first, finger_ already matches and the arrow lights here all the
    // same. Once it is lit currentIndex is past 0, so a repeat does nothing.
    if (pointerId == finger_ && currentIndex == 0) DisplaySelf();
}

void ArrowOrbitBtn::ArrowEntered(int index, int pointerId) {
    if (finished_ || pointerId != finger_ || index != currentIndex) return;
    DisplaySelf();
}

// With three arrows, the press moves currentIndex from -1 to 0, and lighting each arrow moves it
// to 1, 2 and 3; at 3 no arrow is left and Finish() runs. SetEnable() ignores the out-of-range
// indexes at both ends.
void ArrowOrbitBtn::ActiveNext() {
    int i = currentIndex;
    currentIndex = i + 1;
    SetEnable(i, false);
    SetEnable(i + 1, true);
    if (i + 1 >= int(btns.size())) Finish();
}

void ArrowOrbitBtn::SetEnable(int index, bool value) {
    if (index < 0 || index >= int(btns.size()) || !btns[size_t(index)]) return;
    auto* arrow = btns[size_t(index)]->GetComponent<ArrowOrbitArrow>();
    if (!arrow) return;
    // The first arrow stays open to entries whatever is asked; ArrowEntered() still rejects it
    // when it is not the one due.
    arrow->enterEnabled = index == 0 || value;
}

void ArrowOrbitBtn::DisplaySelf() {
    // Must stop before the fade below, or Update() would keep overwriting the first arrow's alpha.
    isFlicker = false;
    if (currentIndex % 2 == 0) MyPlaySound::Play("箭头音效");
    // Fades in every arrow up to the due one, not just the newest, so earlier arrows end up lit
    // even if their own fade was interrupted.
    if (currentIndex >= 0)
        for (int i = 0; i <= currentIndex && i < int(btns.size()); ++i) FadeArrow(btns[size_t(i)].Get(), 1, 0.1f);
    ActiveNext();
}

void ArrowOrbitBtn::Finish() {
    if (finished_) return;
    // Set before the message goes out, so a receiver that calls back into Finish() cannot send it
    // twice.
    finished_ = true;
    finishMessage.SendMessage();
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    stage::GameObject* self = GetGameObject();
    stage::Tweens::Fade(group, 0, 0.5f).OnComplete([self] { stage::Destroy(self); }, self);
}

}  // namespace wl
