#pragma once
// What the UI event system hands to the components that handle the pointer. A component
// takes part by also deriving from one or more of the handler interfaces below; the event
// system finds them with dynamic_cast on the objects under the pointer. Each pointer (the
// mouse, each finger) has its own data and its own press, drag and hover.
#include "stage/core/math.h"
#include "stage/core/object.h"

namespace stage {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                // 0 the mouse, 1 and up the fingers (input.h)
    bool held = false;                // between its press and its release
    unsigned pressId = 0;             // the press's number, unique across pointers; 0 none yet
    Vec2 position;                    // screen pixels, origin bottom left
    Vec2 delta;                       // movement since the last frame
    Vec2 pressPosition;               // where the press began
    Ref<GameObject> pointerEnter;     // object under the pointer (topmost graphic)
    Ref<GameObject> pointerPress;     // object that received the press
    Ref<GameObject> pointerDrag;      // object that receives the drag
    Ref<GameObject> rawPointerPress;  // topmost object hit at press time, handler or not
    bool dragging = false;
    bool eligibleForClick = false;
    float clickTime = 0;
    int clickCount = 0;
    // Wheel steps this frame: y > 0 away from the user (up), x > 0 to the right.
    Vec2 scrollDelta;
    // Set by a handler to stop the event going to parents (bubbling) where that applies.
    bool used = false;
};

// Broadcast on the engine's bus once a press or a release has been sent to the objects.
struct PointerPressed {
    int pointerId = 0;
    Vec2 position;
};
struct PointerReleased {
    int pointerId = 0;
    Vec2 position;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// The mouse wheel over an object; sent to the first handler from the object under the
// pointer upwards.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace stage
