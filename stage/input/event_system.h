#pragma once
// The UI event system: once per frame, right after Input has applied its queued events, it
// finds the topmost object under the pointer and sends the pointer events to the components
// that handle them (pointer_events.h):
//
//   enter / exit   to the object under the pointer and its parents, as the pointer moves
//                  (also while the button is held)
//   down           to the first object from the hit upwards that handles it; the object
//                  that got it is the "pressed" object (a click handler is pressed when
//                  nothing takes the down)
//   potential drag to the first object from the hit upwards that handles drags, at press
//   begin drag     once the pointer has moved the drag threshold away from the press
//   drag           every frame the pointer moves while dragging
//   up             to the pressed object on release
//   click          to the pressed object when it is also the click handler under the
//                  pointer at release and no drag to another object began
//   end drag       on release, after the last drag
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
#include <memory>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/game_object.h"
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
    // Whether the pointer is over an object that takes the pointer.
    static bool IsPointerOverGameObject();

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

    // The state of the pointer as last dispatched.
    const PointerEventData& Pointer() const { return data_; }
    // The topmost object under the pointer at the last dispatch (null when none).
    GameObject* CurrentHover() const { return data_.pointerEnter.Get(); }
    bool IsDragging() const { return data_.dragging && data_.pointerDrag; }

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;
    void OnSceneUnloaded() override;

private:
    void ProcessPress(GameObject* hit);
    void ProcessHover(GameObject* hit);
    void ProcessDrag(bool moved);
    void ProcessRelease();
    void ProcessScroll(GameObject* hit);
    void ExitAll();
    void Reset();

    std::vector<std::unique_ptr<Raycaster>> raycasters_;
    PointerEventData data_;
    // Objects the pointer is inside, from the hit upwards.
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> lastClicked_;
    bool enabled_ = true;
};

}  // namespace stage
