#pragma once
// Desktop back end of input: pumps SDL's events at the start of each frame and turns
// them into pointer, wheel and key input, pause and resume notifications (the window losing
// the focus, minimized or hidden, as a browser tab that is not shown) and quit requests.
// F11 and Alt+Enter switch the window between fullscreen and windowed, and the choice is
// kept in the settings store (kFullscreenKey: 1 fullscreen, 0 windowed) for the next start.
// Does nothing while SDL's video subsystem is not running (headless runs). The mouse is
// pointer 0; each finger gets the lowest free pointer id from 1 while it touches.
#include <optional>
#include <vector>

#include "stage/core/engine_module.h"

namespace stage {

// Whether the game runs: while its window has the focus and can be seen. A window shown
// again while another has the focus stays paused until it gets the focus back.
class WindowPresence {
public:
    // Each returns whether the game is now paused.
    bool Focused(bool focused) {
        focused_ = focused;
        return Paused();
    }
    bool Visible(bool visible) {
        visible_ = visible;
        return Paused();
    }
    bool Paused() const { return !focused_ || !visible_; }

private:
    bool focused_ = true;
    bool visible_ = true;
};

class DesktopEvents : public EngineModule {
public:
    static constexpr const char* kFullscreenKey = "Fullscreen";

    // Installed before Input, so the events of a frame apply in that same frame.
    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

    // The pointer id of a finger (SDL's id) that went down, touches or was lifted.
    int FingerDown(long long finger);
    int FingerPointer(long long finger) const;
    int FingerUp(long long finger);

private:
    // fingers_[i] is the finger that is pointer i + 1, empty when that id is free.
    std::vector<std::optional<long long>> fingers_;
    WindowPresence presence_;
};

}  // namespace stage
