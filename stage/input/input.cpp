#include "stage/input/input.h"

#include <algorithm>
#include <memory>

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

bool Input::GetMouseButton(int button) {
    return button == 0 && Current() && Current()->held_;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current() && Current()->down_;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current() && Current()->up_;
}
Vec2 Input::MousePosition() {
    return Current() ? Current()->position_ : Vec2{};
}
Vec2 Input::MouseDelta() {
    return Current() ? Current()->delta_ : Vec2{};
}
Vec2 Input::MouseScrollDelta() {
    return Current() ? Current()->scroll_ : Vec2{};
}

int Input::TouchCount() {
    Input* in = Current();
    return in && (in->held_ || in->up_) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Input* in = Current();
    Touch t;
    if (!in || index != 0) return t;
    t.position = in->position_;
    t.deltaPosition = in->delta_;
    t.phase = in->down_    ? TouchPhase::Began
              : in->up_    ? TouchPhase::Ended
              : in->moved_ ? TouchPhase::Moved
                           : TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(Key key) {
    Input* in = Current();
    return in && std::find(in->keysDown_.begin(), in->keysDown_.end(), key) != in->keysDown_.end();
}

bool Input::GetKey(Key key) {
    Input* in = Current();
    return in && std::find(in->keysHeld_.begin(), in->keysHeld_.end(), key) != in->keysHeld_.end();
}

void Input::PointerDown(Vec2 screen) {
    queue_.push_back({Kind::Down, screen});
}
void Input::PointerMove(Vec2 screen) {
    queue_.push_back({Kind::Move, screen});
}
void Input::PointerUp(Vec2 screen) {
    queue_.push_back({Kind::Up, screen});
}
void Input::KeyDown(Key key) {
    queue_.push_back({Kind::KeyDown, {}, key});
}
void Input::KeyUp(Key key) {
    queue_.push_back({Kind::KeyUp, {}, key});
}
void Input::Scroll(Vec2 steps) {
    queue_.push_back({Kind::Scroll, steps});
}

bool Input::Apply(const Event& e, bool& pressChanged) {
    switch (e.kind) {
        case Kind::Down:
            if (pressChanged) return false;  // one press change per frame
            position_ = e.position;
            if (!held_) {
                held_ = true;
                down_ = true;
                pressChanged = true;
            }
            return true;
        case Kind::Up:
            if (pressChanged) return false;
            position_ = e.position;
            if (held_) {
                held_ = false;
                up_ = true;
                pressChanged = true;
            }
            return true;
        case Kind::Move:
            position_ = e.position;
            moved_ = true;
            return true;
        case Kind::KeyDown:
            if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) {
                keysHeld_.push_back(e.key);
                keysDown_.push_back(e.key);
            }
            return true;
        case Kind::KeyUp:
            std::erase(keysHeld_, e.key);
            return true;
        case Kind::Scroll:
            scroll_ += e.position;
            return true;
    }
    return true;
}

void Input::BeginFrame() {
    down_ = up_ = moved_ = false;
    scroll_ = {};
    keysDown_.clear();
    lastPosition_ = position_;
    bool pressChanged = false;
    while (!queue_.empty()) {
        if (!Apply(queue_.front(), pressChanged)) break;
        queue_.pop_front();
    }
    delta_ = position_ - lastPosition_;
}

}  // namespace stage
