#pragma once
// The UI event system: once per frame, right after Input has applied its queued events, it
// goes through the frame's pointer changes in order and sends each pointer's events to the
// components that handle them (pointer_events.h). Every pointer (the mouse, each finger)
// has its own press, drag and hover:
//
//   enter / exit   to the object under the pointer and its parents, as the pointer moves
//                  (also while it is down); a finger exits everything when it is lifted
//   down           to the first object from the hit upwards that handles it; the object
//                  that got it is the "pressed" object (a click handler is pressed when
//                  nothing takes the down)
//   potential drag to the first object from the hit upwards that handles drags, at press,
//                  unless another pointer is dragging that object (then this one drags
//                  nothing: a second finger neither takes nor doubles a drag)
//   begin drag     once the pointer has moved the drag threshold away from the press
//   drag           every frame the pointer moves while dragging
//   up             to the pressed object on release, wherever the pointer is
//   click          to the pressed object when it is also the click handler under the
//                  pointer at release and no drag to another object began
//   end drag       on release, after the last drag
//
// A press and a release within one frame are both sent in that frame. After a press or a
// release has been sent, PointerPressed or PointerReleased goes out on the engine's bus.
//
// A drag that goes to another object than the pressed one takes the press away: the pressed
// object gets its up at once and no click follows. Objects destroyed during a dispatch
// drop out quietly. Only enabled components on active objects get events; objects under a
// canvas group that is not interactable still take the pointer (controls check their own
// interactability).
//
// Hits come from raycasters, asked in order of priority (highest first). Each lives with
// what it hits: the graphic raycaster in ui (installed in every event system; stage's
// RegisterTypes makes it a default), the collider raycaster in physics2d.
#include <functional>
#include <memory>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/game_object.h"
#include "stage/input/input.h"
#include "stage/input/pointer_events.h"

namespace stage {

struct RaycastResult {
    Ref<GameObject> gameObject;
    // Layer order of the hit (canvas sorting order); higher is nearer the viewer.
    int sortingOrder = 0;
};

// Finds what lies under a screen point, topmost first.
class Raycaster {
public:
    virtual ~Raycaster() = default;
    // Appends the hits at `screen` (pixels, origin bottom left), topmost first.
    virtual void Raycast(Vec2 screen, std::vector<RaycastResult>& out) = 0;
    // Raycasters of higher priority are asked first; their hits win at equal sorting order.
    virtual int Priority() const { return 0; }
};

class EventSystem final : public EngineModule {
public:
    using RaycasterFactory = std::unique_ptr<Raycaster> (*)();

    // Starts with one raycaster from each default factory.
    EventSystem();
    // Makes every event system created from now on start with a raycaster from `factory`
    // (once per factory).
    static void AddDefaultRaycaster(RaycasterFactory factory);

    // The running engine's event system (installed after Input at start-up).
    static EventSystem& Get();
    // Null when the running engine has none.
    static EventSystem* TryGet();
    // Whether the mouse is over an object that takes the pointer.
    static bool IsPointerOverGameObject();
    // Whether some pointer (the mouse or a finger) is down.
    static bool IsAnyPointerDown();

    // Pointer travel, in pixels of a 1080-pixel-high screen, before a drag begins.
    float dragThreshold = 10;
    // The threshold in pixels of the current screen.
    float DragThresholdPixels() const;
    // Off: no events are sent (the pointer state is dropped).
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    void AddRaycaster(std::unique_ptr<Raycaster> raycaster);
    void RemoveRaycaster(const Raycaster* raycaster);
    // Every hit at `screen`, nearest first.
    std::vector<RaycastResult> RaycastAll(Vec2 screen) const;

    // The mouse pointer as last dispatched.
    const PointerEventData& Pointer() const { return pointers_.front()->data; }
    // Pointer `id` as last dispatched (a lifted finger keeps its last data); null when it
    // never came.
    const PointerEventData* FindPointer(int id) const;
    // The pointer whose press is the newest of those still down; null when none is down.
    // While a down is being sent, that press.
    const PointerEventData* NewestPress() const;
    // The topmost object under the mouse at the last dispatch (null when none).
    GameObject* CurrentHover() const { return Pointer().pointerEnter.Get(); }
    // Some pointer is dragging an object.
    bool IsDragging() const;
    // Called with each press just before it is sent (its rawPointerPress is the object hit):
    // what watches the input sees the target where it was, before a handler moves it.
    std::function<void(const PointerEventData&)> onPressArriving;

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;
    void OnSceneUnloaded() override;

private:
    struct PointerState {
        PointerEventData data;
        // Objects the pointer is inside, from the hit upwards.
        std::vector<Ref<GameObject>> hovered;
        Ref<GameObject> lastClicked;
        Vec2 frameStart;         // position at the start of the frame
        bool hoverDone = false;  // hovered at this frame's last press or release
    };
    PointerState& State(int id);
    void ProcessChange(PointerState& p, const PointerChange& change);
    void ProcessPress(PointerState& p);
    void ProcessHover(PointerState& p);
    void ProcessDrag(PointerState& p);
    void ProcessRelease(PointerState& p);
    bool DraggedByOther(const GameObject* object, const PointerState& p) const;
    void ExitAll(PointerState& p);
    // The wheel goes to the first scroll handler under the mouse, upwards from the hit.
    void ProcessScroll();
    void Reset();

    std::vector<std::unique_ptr<Raycaster>> raycasters_;
    // The mouse first, then each finger that came, by id.
    std::vector<std::unique_ptr<PointerState>> pointers_;
    unsigned lastPressId_ = 0;
    bool enabled_ = true;
};

}  // namespace stage
