/*
 * Replays the frame's pointer changes as handler calls on scene objects. BeginFrame takes the list
 * from Input, passes each change through ProcessChange, then gives the mouse and each held finger
 * a drag pass, after a hover pass if one is still due, and sends the wheel last. Each pointer's
 * press, drag and hover are kept in its PointerState between frames. Handlers may destroy objects,
 * turn the system off or unload the scene in the middle of a step, so targets are held as Ref
 * fields and tested again after a dispatch.
 */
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

// Either interface is enough: an object that only handles the beginning of a drag is still chosen
// as its target.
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
    // Built on first use, so a factory can be registered before anything else here has been set
    // up.
    static std::vector<EventSystem::RaycasterFactory> factories;
    return factories;
}
}  // namespace

EventSystem::EventSystem() {
    // The mouse state must be created first: Pointer() reads pointers_.front() without a check.
    State(Input::kMouse);
    for (RaycasterFactory make : DefaultRaycasters()) AddRaycaster(make());
    if (raycasters_.empty())
        Log::Warning(
            "event system: no raycasters, nothing takes the pointer "
            "(stage::RegisterTypes() was not called)");
}

void EventSystem::AddDefaultRaycaster(RaycasterFactory factory) {
    auto& all = DefaultRaycasters();
    // Event systems that already exist do not change; only the constructor reads this list.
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
    // Casts afresh at Input's current mouse position, so the answer can differ from
    // CurrentHover(), which is the result of the last dispatch.
    EventSystem* es = TryGet();
    return es && !es->RaycastAll(Input::MousePosition()).empty();
}

bool EventSystem::IsAnyPointerDown() {
    EventSystem* es = TryGet();
    return es && es->NewestPress();
}

float EventSystem::DragThresholdPixels() const {
    // With the default 10, a screen 1080 pixels high gives 10 pixels, one of 2160 gives 20 and one
    // of 540 gives 5.
    return dragThreshold * float(Screen::Height()) / 1080.0f;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Dropping the presses here means that a release arriving after the system is turned on again
    // finds nothing held and sends nothing.
    if (!enabled) Reset();
}

void EventSystem::AddRaycaster(std::unique_ptr<Raycaster> raycaster) {
    if (!raycaster) return;
    raycasters_.push_back(std::move(raycaster));
    // Raycasters of equal priority stay in the order they were added. RaycastAll relies on this
    // order to settle ties.
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

void EventSystem::RemoveRaycaster(const Raycaster* raycaster) {
    // The list owns its raycasters, so a match is destroyed here and the caller's pointer is
    // dangling afterwards. An unknown pointer removes nothing.
    std::erase_if(raycasters_, [raycaster](const auto& r) { return r.get() == raycaster; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastResult> hits;
    for (const auto& r : raycasters_) r->Raycast(screen, hits);
    // The sort must be stable: hits with orders 0, 5, 5 come out as 5, 5, 0, and the two fives
    // keep their raycaster's priority and its own topmost-first order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return a.sortingOrder > b.sortingOrder;
    });
    // Callers take the first hit as the topmost object, so entries without an object must not stay
    // in the list.
    std::erase_if(hits, [](const RaycastResult& r) { return !r.gameObject; });
    return hits;
}

EventSystem::PointerState& EventSystem::State(int id) {
    for (auto& p : pointers_)
        if (p->data.pointerId == id) return *p;
    // Each state has its own allocation, so a PointerState reference stays valid when another
    // pointer makes the list grow.
    pointers_.push_back(std::make_unique<PointerState>());
    pointers_.back()->data.pointerId = id;
    return *pointers_.back();
}

const PointerEventData* EventSystem::FindPointer(int id) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == id) return &p->data;
    return nullptr;
}

const PointerEventData* EventSystem::NewestPress() const {
    const PointerEventData* newest = nullptr;
    // Press ids come from one counter shared by all pointers, so the highest id among the held
    // ones is the latest press.
    for (const auto& p : pointers_)
        if (p->data.held && (!newest || p->data.pressId > newest->pressId)) newest = &p->data;
    return newest;
}

bool EventSystem::IsDragging() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& p) { return p->data.dragging && p->data.pointerDrag; });
}

void EventSystem::BeginFrame() {
    if (!enabled_) return;
    // The start positions must be noted before any change is applied, because the deltas of this
    // frame are measured from them.
    for (auto& p : pointers_) {
        p->frameStart = p->data.position;
        p->hoverDone = false;
    }
    // Handlers that feed Input add to its queue and not to this list, so they do not disturb the
    // walk.
    for (const PointerChange& change : Input::PointerChanges()) {
        PointerState& p = State(change.pointerId);
        // This also skips a finger that still touches after Reset dropped its press: it sends
        // nothing until it goes down again.
        if (p.data.pointerId != Input::kMouse && !p.data.held &&
            change.kind != PointerChange::Kind::Down)
            continue;  // a lifted finger has nothing to send
        ProcessChange(p, change);
    }
    // The mouse hovers all the time, a finger while it touches, once a frame (what lies
    // under a pointer that stood still may have changed); a press or a release hovers first.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& p = *pointers_[i];
        if (p.data.pointerId != Input::kMouse && !p.data.held) continue;
        // Several moves become one delta: from x 100 through 130 to 150 it is 50. Had the pointer
        // been released at 130, it would be 20.
        p.data.delta = p.data.position - p.frameStart;
        if (!p.hoverDone) ProcessHover(p);
        if (p.data.held) ProcessDrag(p);
    }
    ProcessScroll();
}

void EventSystem::ProcessScroll() {
    const Vec2 steps = Input::MouseScrollDelta();
    if (steps.x == 0 && steps.y == 0) return;
    // Cast again instead of using pointerEnter, since the handlers called earlier in this frame
    // may have moved or destroyed objects.
    std::vector<RaycastResult> hits = RaycastAll(Input::MousePosition());
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    if (!hit) return;
    PointerEventData& mouse = State(Input::kMouse).data;
    // Set only while the scroll is being sent, so that later events of the mouse do not carry old
    // wheel steps.
    mouse.scrollDelta = steps;
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(
        hit, [&mouse](ScrollHandler& h) { h.OnScroll(mouse); });
    mouse.scrollDelta = {};
}

void EventSystem::ProcessChange(PointerState& p, const PointerChange& change) {
    p.data.position = change.position;
    p.data.delta = p.data.position - p.frameStart;
    switch (change.kind) {
        case PointerChange::Kind::Move:
            // Clearing the flag matters when the move follows a press in the same frame: the hover
            // done at the press is out of date.
            p.hoverDone = false;  // hovered and dragged once the frame's changes are through
            return;
        case PointerChange::Kind::Down:
            ProcessHover(p);
            p.hoverDone = true;
            ProcessPress(p);
            return;
        case PointerChange::Kind::Up:
            ProcessHover(p);
            p.hoverDone = true;
            // The drag has to come before the release, which clears pointerDrag. A mouse pressed
            // at x 100 and released at x 300 within one frame thus still gets its begin drag, drag
            // and end drag.
            ProcessDrag(p);
            ProcessRelease(p);
            // Must follow ProcessRelease, which needs pointerEnter to find the click target;
            // ExitAll clears it.
            if (p.data.pointerId != Input::kMouse) ExitAll(p);
            // Already dragged up to here: the rest of the frame starts from the release.
            p.frameStart = p.data.position;
            return;
    }
}

void EventSystem::ProcessHover(PointerState& p) {
    std::vector<RaycastResult> hits = RaycastAll(p.data.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    PointerEventData& data = p.data;
    data.pointerEnter = hit;
    std::vector<Ref<GameObject>> now;
    // The whole parent chain counts as hovered. Moving from one child of a panel to another exits
    // the first child and enters the second, while the panel gets neither event.
    for (GameObject* o = hit; o; o = o->Parent()) now.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
    };
    // The stored list is replaced before any handler runs and the loops walk local lists, so a
    // handler that causes a Reset does not invalidate them.
    std::vector<Ref<GameObject>> before = std::move(p.hovered);
    p.hovered = now;
    for (const Ref<GameObject>& r : before)
        if (GameObject* o = r.Get(); o && !contains(now, o))
            ExecuteEvents::Execute<PointerExitHandler>(
                o, [&data](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& r : now)
        if (GameObject* o = r.Get(); o && !contains(before, o))
            ExecuteEvents::Execute<PointerEnterHandler>(
                o, [&data](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

bool EventSystem::DraggedByOther(const GameObject* object, const PointerState& p) const {
    // An object is claimed from the press on, before the threshold is reached, because pointerDrag
    // is already set then.
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& other) {
        return other.get() != &p && other->data.held && other->data.pointerDrag.Get() == object;
    });
}

void EventSystem::ProcessPress(PointerState& p) {
    PointerEventData& data = p.data;
    data.held = true;
    data.pressId = ++lastPressId_;
    data.used = false;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.rawPointerPress = data.pointerEnter;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    // Kept to recognise this same press after the handlers have run.
    const unsigned pressId = data.pressId;
    // Held and pressId are already set, so NewestPress() returns this press during the call.
    if (onPressArriving) onPressArriving(data);

    GameObject* hit = data.pointerEnter.Get();
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [&data](PointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    // An object destroyed by its own down handler is not kept as pressed and gets no up or click.
    if (pressed && !pressed->IsAlive()) pressed = nullptr;
    data.pointerPress = pressed;

    float now = Time::UnscaledNow();
    // Time is counted from press to press. Presses on one object at 1.0, 1.2 and 1.6 seconds give
    // counts 1, 2 and 1, since the last gap of 0.4 is too long. A press on nothing clears
    // lastClicked and so breaks the series.
    if (pressed && p.lastClicked.Get() == pressed && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    p.lastClicked = pressed;

    // The hit may be gone if a down handler destroyed it.
    GameObject* drag = DragHandlerAbove(data.rawPointerPress.Get());
    if (drag && DraggedByOther(drag, p)) drag = nullptr;
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            drag,
            [&data](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    // A handler may have dropped the press (the system turned off, the scene unloaded).
    if (data.held && data.pressId == pressId) {
        PointerPressed pressedEvent{data.pointerId, data.position};
        Engine::Current().Bus().Broadcast(pressedEvent);
    }
}

void EventSystem::ProcessDrag(PointerState& p) {
    PointerEventData& data = p.data;
    const bool moved = data.delta.x != 0 || data.delta.y != 0;
    // Empty when no object took the drag, and also when the dragged object has since been
    // destroyed; no end drag follows then.
    if (!data.pointerDrag) {
        data.dragging = false;
        return;
    }
    if (!data.dragging) {
        Vec2 travel = data.position - data.pressPosition;
        // This is the straight distance from the press, not the path covered. With a threshold of
        // 10, an offset of (6, 8) has length 10 and begins the drag.
        if (travel.Length() < DragThresholdPixels()) return;
        data.dragging = true;
        ExecuteEvents::Execute<BeginDragHandler>(
            data.pointerDrag, [&data](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // When one object is both pressed and dragged, it keeps its press and can still be clicked
        // after the drag. If the begin handler caused a Reset, both fields are empty and the
        // branch is skipped.
        if (data.pointerPress != data.pointerDrag) {
            if (GameObject* pressed = data.pointerPress.Get())
                ExecuteEvents::Execute<PointerUpHandler>(
                    pressed, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Tested again because the handlers above may have cleared or destroyed the target. The first
    // drag follows its begin drag in the same call.
    if (moved && data.pointerDrag)
        ExecuteEvents::Execute<DragHandler>(data.pointerDrag,
                                            [&data](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerState& p) {
    PointerEventData& data = p.data;
    if (!data.held) return;  // dropped by a reset while it was down
    // Cleared before the handlers run, so NewestPress() and DraggedByOther() no longer count this
    // pointer while they do.
    data.held = false;
    GameObject* pressed = data.pointerPress.Get();
    if (pressed)
        ExecuteEvents::Execute<PointerUpHandler>(
            pressed, [&data](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The up handler may have destroyed what lies under the pointer.
    GameObject* clickTarget =
        ExecuteEvents::GetEventHandler<PointerClickHandler>(data.pointerEnter.Get());
    // The pointerPress test fails if the up handler destroyed the object or caused a Reset. The
    // clickTarget test fails if the pointer was released over something with another click handler
    // or none.
    if (pressed && data.pointerPress && clickTarget == pressed && data.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(
            pressed, [&data](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag,
                                               [&data](EndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared only after the up, click and end drag handlers, which can still read these fields.
    // The click count and time stay for the next press.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    // Goes out even when no object was pressed, so listeners hear of releases over empty space
    // too.
    PointerReleased released{data.pointerId, data.position};
    Engine::Current().Bus().Broadcast(released);
}

void EventSystem::ExitAll(PointerState& p) {
    // Taken out of the state first: if an exit handler causes a Reset, the nested call finds an
    // empty list and no object is exited twice.
    std::vector<Ref<GameObject>> before = std::move(p.hovered);
    p.hovered.clear();
    PointerEventData& data = p.data;
    for (const Ref<GameObject>& r : before)
        if (GameObject* o = r.Get())
            ExecuteEvents::Execute<PointerExitHandler>(
                o, [&data](PointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = nullptr;
}

// Sends exits but no up, click or end drag, so a handler in the middle of a drag is not told that
// it ended. The states themselves stay in the list, with the mouse in front.
void EventSystem::Reset() {
    for (auto& p : pointers_) {
        ExitAll(*p);
        PointerEventData& data = p->data;
        data.held = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerDrag = nullptr;
        data.dragging = false;
        data.eligibleForClick = false;
    }
}

void EventSystem::OnSceneUnloaded() {
    for (auto& p : pointers_) {
        // Emptied before Reset so that no exit events go to objects of the unloaded scene.
        p->hovered.clear();
        p->lastClicked = nullptr;
    }
    Reset();
}

}  // namespace stage
