/*
 * Follows one press by its pointer id and press number, asking the event system for that pointer's
 * data at each query instead of keeping a pointer to it.
 */
#include "stage/input/press_hold.h"

#include "stage/input/event_system.h"

namespace stage {

void PressHold::Take(const PointerEventData& e) {
    pointerId_ = e.pointerId;
    pressId_ = e.pressId;
    start_ = e.position;
}

bool PressHold::TakeNewest() {
    EventSystem* es = EventSystem::TryGet();
    const PointerEventData* newest = es ? es->NewestPress() : nullptr;
    if (newest) {
        Take(*newest);
        return true;
    }
    Drop();
    start_ = es ? es->Pointer().position : Vec2{};
    return false;
}

void PressHold::Drop() {
    pointerId_ = 0;
    pressId_ = 0;
}

const PointerEventData* PressHold::Data() const {
    EventSystem* es = EventSystem::TryGet();
    const PointerEventData* data = es && pressId_ ? es->FindPointer(pointerId_) : nullptr;
    // A later press on the same pointer has another number: with press 7 taken and the pointer now
    // at 8, this gives null and Held() is false.
    return data && data->pressId == pressId_ ? data : nullptr;
}

bool PressHold::Held() const {
    const PointerEventData* data = Data();
    return data && data->held;
}

Vec2 PressHold::Position() const {
    const PointerEventData* data = Data();
    return data ? data->position : start_;
}

}  // namespace stage
