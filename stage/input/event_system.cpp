#include "stage/input/event_system.h"

#include <algorithm>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/execute_events.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"

namespace stage {

namespace {
// Two clicks on the same object closer than this count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

GameObject* DragHandlerAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (ExecuteEvents::HasHandler<DragHandler>(o) ||
            ExecuteEvents::HasHandler<BeginDragHandler>(o))
            return o;
    return nullptr;
}
}  // namespace

namespace {
std::vector<EventSystem::RaycasterFactory>& DefaultRaycasters() {
    static std::vector<EventSystem::RaycasterFactory> factories;
    return factories;
}
}  // namespace

EventSystem::EventSystem() {
    for (RaycasterFactory make : DefaultRaycasters()) AddRaycaster(make());
    if (raycasters_.empty())
        Log::Warning(
            "event system: no raycasters, nothing takes the pointer "
            "(stage::RegisterTypes() was not called)");
}

void EventSystem::AddDefaultRaycaster(RaycasterFactory factory) {
    auto& all = DefaultRaycasters();
    if (factory && std::find(all.begin(), all.end(), factory) == all.end()) all.push_back(factory);
}

EventSystem& EventSystem::Get() {
    return Engine::Current().Installed<EventSystem>("UI event system");
}

EventSystem* EventSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Module<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* es = TryGet();
    return es && !es->RaycastAll(Input::MousePosition()).empty();
}

float EventSystem::DragThresholdPixels() const {
    return dragThreshold * float(Screen::Height()) / 1080.0f;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) Reset();
}

void EventSystem::AddRaycaster(std::unique_ptr<Raycaster> raycaster) {
    if (!raycaster) return;
    raycasters_.push_back(std::move(raycaster));
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

void EventSystem::RemoveRaycaster(const Raycaster* raycaster) {
    std::erase_if(raycasters_, [raycaster](const auto& r) { return r.get() == raycaster; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastResult> hits;
    for (const auto& r : raycasters_) r->Raycast(screen, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return a.sortingOrder > b.sortingOrder;
    });
    std::erase_if(hits, [](const RaycastResult& r) { return !r.gameObject; });
    return hits;
}

void EventSystem::BeginFrame() {
    if (!enabled_) return;
    data_.position = Input::MousePosition();
    data_.delta = Input::MouseDelta();
    std::vector<RaycastResult> hits = RaycastAll(data_.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();

    ProcessHover(hit);
    if (Input::GetMouseButtonDown()) ProcessPress(hit);
    bool held = Input::GetMouseButton() || Input::GetMouseButtonUp();
    if (held) ProcessDrag(data_.delta.x != 0 || data_.delta.y != 0);
    if (Input::GetMouseButtonUp()) ProcessRelease();
    ProcessScroll(hit);
}

void EventSystem::ProcessScroll(GameObject* hit) {
    data_.scrollDelta = Input::MouseScrollDelta();
    if (!hit || (data_.scrollDelta.x == 0 && data_.scrollDelta.y == 0)) return;
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(
        hit, [this](ScrollHandler& h) { h.OnScroll(data_); });
}

void EventSystem::ProcessHover(GameObject* hit) {
    data_.pointerEnter = hit;
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = hit; o; o = o->Parent()) now.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
    };
    std::vector<Ref<GameObject>> before = std::move(hovered_);
    hovered_ = now;
    for (const Ref<GameObject>& r : before)
        if (GameObject* o = r.Get(); o && !contains(now, o))
            ExecuteEvents::Execute<PointerExitHandler>(
                o, [this](PointerExitHandler& h) { h.OnPointerExit(data_); });
    for (const Ref<GameObject>& r : now)
        if (GameObject* o = r.Get(); o && !contains(before, o))
            ExecuteEvents::Execute<PointerEnterHandler>(
                o, [this](PointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::ProcessPress(GameObject* hit) {
    data_.used = false;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.pressPosition = data_.position;
    data_.rawPointerPress = hit;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [this](PointerDownHandler& h) { h.OnPointerDown(data_); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    if (pressed && !pressed->IsAlive()) pressed = nullptr;
    data_.pointerPress = pressed;

    float now = Time::UnscaledNow();
    if (pressed && lastClicked_.Get() == pressed && now - data_.clickTime < kMultiClickSeconds)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;
    lastClicked_ = pressed;

    // The hit may be gone if a down handler destroyed it.
    GameObject* drag = DragHandlerAbove(data_.rawPointerPress.Get());
    data_.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            drag,
            [this](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag(bool moved) {
    if (!data_.pointerDrag) {
        data_.dragging = false;
        return;
    }
    if (!data_.dragging) {
        Vec2 travel = data_.position - data_.pressPosition;
        if (travel.Length() < DragThresholdPixels()) return;
        data_.dragging = true;
        ExecuteEvents::Execute<BeginDragHandler>(
            data_.pointerDrag, [this](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        if (data_.pointerPress != data_.pointerDrag) {
            if (GameObject* pressed = data_.pointerPress.Get())
                ExecuteEvents::Execute<PointerUpHandler>(
                    pressed, [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
    }
    if (moved && data_.pointerDrag)
        ExecuteEvents::Execute<DragHandler>(data_.pointerDrag,
                                            [this](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::ProcessRelease() {
    GameObject* pressed = data_.pointerPress.Get();
    if (pressed)
        ExecuteEvents::Execute<PointerUpHandler>(
            pressed, [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
    // The up handler may have destroyed what lies under the pointer.
    GameObject* clickTarget =
        ExecuteEvents::GetEventHandler<PointerClickHandler>(data_.pointerEnter.Get());
    if (pressed && data_.pointerPress && clickTarget == pressed && data_.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(
            pressed, [this](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging && data_.pointerDrag)
        ExecuteEvents::Execute<EndDragHandler>(data_.pointerDrag,
                                               [this](EndDragHandler& h) { h.OnEndDrag(data_); });
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::ExitAll() {
    std::vector<Ref<GameObject>> before = std::move(hovered_);
    hovered_.clear();
    for (const Ref<GameObject>& r : before)
        if (GameObject* o = r.Get())
            ExecuteEvents::Execute<PointerExitHandler>(
                o, [this](PointerExitHandler& h) { h.OnPointerExit(data_); });
}

void EventSystem::Reset() {
    ExitAll();
    data_.pointerEnter = nullptr;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::OnSceneUnloaded() {
    hovered_.clear();
    lastClicked_ = nullptr;
    Reset();
}

}  // namespace stage
