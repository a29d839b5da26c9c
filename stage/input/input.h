#pragma once
// Pointers (the mouse and each finger) and keys. Events from the platform (or from tests
// and input scripts) are queued and applied at the start of the next frame, all of them
// in order: a press and its release that come within one frame are both applied in that
// frame, and the frame's pointer changes are listed for the event system, which hands them
// to components (event_system.h). The held state below is what is left at the end of the
// batch, for code that needs no events (a press that came and went within the frame
// leaves no held button; read events to see it).
//
// Pointer 0 is the mouse; fingers are pointers 1, 2, ... (each id kept while its finger
// touches). Screen positions are pixels of the output with the origin at the bottom left,
// y up.
#include <deque>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/math.h"

namespace stage {

enum class Key { Back, Space, Enter, Left, Right, Up, Down, F12 };

struct PointerChange {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vec2 position;
};

class Input : public EngineModule {
public:
    static constexpr int kMouse = 0;

    // The running engine's input (installed at start-up; see engine_module.h).
    static Input& Get();

    // ---- What the event system reads ----
    // This frame's pointer downs, moves and ups, in the order they came.
    static const std::vector<PointerChange>& PointerChanges();

    // ---- The mouse (pointer 0) and keys ----
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    // Wheel steps of this frame (y > 0: away from the user), zero when the wheel rests.
    static Vec2 MouseScrollDelta();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    // The back key (Escape on desktop, the system back key on phones) went down this frame.
    static bool BackKeyDown() { return GetKeyDown(Key::Back); }

    // ---- Feeding ----
    void PointerDown(Vec2 screen, int pointerId = kMouse);
    void PointerMove(Vec2 screen, int pointerId = kMouse);
    void PointerUp(Vec2 screen, int pointerId = kMouse);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Wheel steps; those fed before a frame add up in it.
    void Scroll(Vec2 steps);
    // What is fed after this waits for the frame after the one that applies what came before.
    void NextFrame();
    // A tap in one call: down now, up in the following frame.
    void Tap(Vec2 screen, int pointerId = kMouse) {
        PointerDown(screen, pointerId);
        NextFrame();
        PointerUp(screen, pointerId);
    }

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Scroll, FrameBreak };
    struct Event {
        Kind kind;
        Vec2 position;
        int pointerId = kMouse;
        Key key = Key::Back;
    };
    struct Mouse {
        bool held = false, down = false, up = false;
        Vec2 position, lastPosition, delta, scroll;
    };
    void Apply(const Event& e);
    // Whether pointer `id` is down (fingers are listed while down).
    bool Held(int id) const;
    void SetHeld(int id, bool held);

    std::deque<Event> queue_;
    std::vector<PointerChange> changes_;
    Mouse mouse_;
    std::vector<int> fingersHeld_;
    std::vector<Key> keysHeld_, keysDown_;
};

}  // namespace stage
