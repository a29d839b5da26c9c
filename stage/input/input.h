#pragma once
// One pointer model over mouse and touch, plus keys. Events from the platform (or from
// tests and input scripts) are queued and applied at the start of the next frame, so a
// component reads a steady state for the whole frame: button held, went down this frame,
// went up this frame, the pointer position and the touches.
//
// Screen positions are pixels of the output with the origin at the bottom left, y up.
#include <deque>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/math.h"

namespace stage {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, Space, Enter, Left, Right, Up, Down, F12 };

class Input : public EngineModule {
public:
    // The running engine's input (installed at start-up; see engine_module.h).
    static Input& Get();

    // ---- What components read ----
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    // Wheel steps of this frame (y > 0: away from the user), zero when the wheel rests.
    static Vec2 MouseScrollDelta();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    // The back key (Escape on desktop, the system back key on phones) went down this frame.
    static bool BackKeyDown() { return GetKeyDown(Key::Back); }

    // ---- Feeding ----
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Wheel steps; those fed before a frame add up in it.
    void Scroll(Vec2 steps);
    // A tap in one call: down now, up in the following frame.
    void Tap(Vec2 screen) {
        PointerDown(screen);
        PointerUp(screen);
    }

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Scroll };
    struct Event {
        Kind kind;
        Vec2 position;
        Key key = Key::Back;
    };
    bool Apply(const Event& e, bool& pressChanged);

    std::deque<Event> queue_;
    bool held_ = false, down_ = false, up_ = false;
    Vec2 position_, lastPosition_, delta_, scroll_;
    bool moved_ = false;
    std::vector<Key> keysHeld_, keysDown_;
};

}  // namespace stage
