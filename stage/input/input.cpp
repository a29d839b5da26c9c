/*
 * Collects fed input in a queue and applies it in BeginFrame, up to the first frame break. Until
 * then the getters keep showing the previous frame. Apply drops or downgrades events that do not
 * fit the held state, so the downs and ups listed for each pointer alternate. The static getters
 * look up the current engine's Input and return false, zero or an empty list when there is none.
 */
#include "stage/input/input.h"

#include <algorithm>

#include "stage/core/engine.h"

namespace stage {

Input& Input::Get() {
    return Engine::Current().Installed<Input>("input");
}

namespace {
Input* Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Module<Input>() : nullptr;
}
}  // namespace

const std::vector<PointerChange>& Input::PointerChanges() {
    // Gives callers a valid reference even when there is no Input.
    static const std::vector<PointerChange> none;
    Input* in = Current();
    return in ? in->changes_ : none;
}

bool Input::GetMouseButton(int button) {
    // Only button 0 is tracked; any other number reads as not pressed.
    return button == 0 && Current() && Current()->mouse_.held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current() && Current()->mouse_.down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current() && Current()->mouse_.up;
}
Vec2 Input::MousePosition() {
    return Current() ? Current()->mouse_.position : Vec2{};
}
Vec2 Input::MouseDelta() {
    return Current() ? Current()->mouse_.delta : Vec2{};
}
Vec2 Input::MouseScrollDelta() {
    return Current() ? Current()->mouse_.scroll : Vec2{};
}

bool Input::GetKeyDown(Key key) {
    Input* in = Current();
    return in && std::find(in->keysDown_.begin(), in->keysDown_.end(), key) != in->keysDown_.end();
}

bool Input::GetKey(Key key) {
    Input* in = Current();
    return in && std::find(in->keysHeld_.begin(), in->keysHeld_.end(), key) != in->keysHeld_.end();
}

void Input::PointerDown(Vec2 screen, int pointerId) {
    queue_.push_back({Kind::Down, screen, pointerId});
}
void Input::PointerMove(Vec2 screen, int pointerId) {
    queue_.push_back({Kind::Move, screen, pointerId});
}
void Input::PointerUp(Vec2 screen, int pointerId) {
    queue_.push_back({Kind::Up, screen, pointerId});
}
void Input::KeyDown(Key key) {
    queue_.push_back({Kind::KeyDown, {}, kMouse, key});
}
void Input::KeyUp(Key key) {
    queue_.push_back({Kind::KeyUp, {}, kMouse, key});
}
void Input::Scroll(Vec2 steps) {
    // The steps travel in the event's position field, and Apply reads them from there.
    queue_.push_back({Kind::Scroll, steps});
}
void Input::NextFrame() {
    queue_.push_back({Kind::FrameBreak, {}});
}

bool Input::Held(int id) const {
    if (id == kMouse) return mouse_.held;
    return std::find(fingersHeld_.begin(), fingersHeld_.end(), id) != fingersHeld_.end();
}

void Input::SetHeld(int id, bool held) {
    if (id == kMouse) {
        // A press and release in one batch leave both down and up set, with held false.
        mouse_.held = held;
        (held ? mouse_.down : mouse_.up) = true;
    } else if (held) {
        fingersHeld_.push_back(id);
    } else {
        std::erase(fingersHeld_, id);
    }
}

void Input::Apply(const Event& e) {
    using C = PointerChange::Kind;
    switch (e.kind) {
        case Kind::Down:
        case Kind::Up:
        case Kind::Move: {
            if (e.pointerId == kMouse) mouse_.position = e.position;
            // Two downs of finger 1 in a row are listed as Down and Move. A stray up of a finger
            // is dropped, while one of the mouse is listed as Move.
            C kind = C::Move;
            // A down of a pointer already down, or an up of one that is not, only moves it.
            if (e.kind != Kind::Move && Held(e.pointerId) != (e.kind == Kind::Down)) {
                kind = e.kind == Kind::Down ? C::Down : C::Up;
                SetHeld(e.pointerId, kind == C::Down);
            }
            // A finger that does not touch has no place to move.
            if (kind == C::Move && e.pointerId != kMouse && !Held(e.pointerId)) return;
            changes_.push_back({kind, e.pointerId, e.position});
            return;
        }
        case Kind::KeyDown:
            // Repeated downs of a key that is already held are ignored, so GetKeyDown is true only
            // in the frame of the first.
            if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) {
                keysHeld_.push_back(e.key);
                keysDown_.push_back(e.key);
            }
            return;
        case Kind::KeyUp:
            // keysDown_ is left alone: a key pressed and released within one frame still reads as
            // down in GetKeyDown, though not in GetKey.
            std::erase(keysHeld_, e.key);
            return;
        case Kind::Scroll:
            mouse_.scroll += e.position;
            return;
        case Kind::FrameBreak:
            return;
    }
}

void Input::BeginFrame() {
    // Only the values of a single frame are cleared; held buttons, fingers and keys carry over.
    mouse_.down = mouse_.up = false;
    mouse_.scroll = {};
    keysDown_.clear();
    changes_.clear();
    mouse_.lastPosition = mouse_.position;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        // The break is already off the queue, so the next frame goes on behind it. Down, break, up
        // applies the down now and the up one frame later.
        if (e.kind == Kind::FrameBreak) break;
        Apply(e);
    }
    // This is the net movement: from x 10 to 50 and back to 30 gives 20.
    mouse_.delta = mouse_.position - mouse_.lastPosition;
}

}  // namespace stage
