#pragma once
// One press followed to its release, by its pointer's id: what a component holds on to
// when it follows a finger outside the event system's own drags (a thing under the finger
// while it stays down). It reads the event system's data of that pointer, so a second
// finger neither moves it nor ends it, and a release is seen in the frame it came.
//
//   void OnPointerDown(PointerEventData& e) override { hold_.Take(e); }
//   void Update() override {
//       if (!hold_.Held()) { ...released...; return; }
//       Follow(hold_.Position());
//   }
#include "stage/core/math.h"
#include "stage/input/pointer_events.h"

namespace stage {

class PressHold {
public:
    // Follows the press that `e` (the data of a down being sent) describes.
    void Take(const PointerEventData& e);
    // Follows the newest press still down (within a down being sent, that one); false
    // when no pointer is down: then Held() is false and Position() is the mouse's.
    bool TakeNewest();
    void Drop();

    // A press was taken (and not dropped); it may have been released since.
    bool Active() const { return pressId_ != 0; }
    // The press taken is still down: false once it was released, also when its pointer
    // has gone down again since.
    bool Held() const;
    // Where the pointer of the press is (where it was released, once released).
    Vec2 Position() const;
    int PointerId() const { return pointerId_; }

private:
    const PointerEventData* Data() const;

    int pointerId_ = 0;
    unsigned pressId_ = 0;
    Vec2 start_;
};

}  // namespace stage
