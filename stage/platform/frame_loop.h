#pragma once
// Who drives the frames. On desktop a loop calls `frame` until it returns false (paced to
// the display, or as fast as the machine allows), then returns `finish()`. In the browser the
// page calls `frame` once per display frame (or back to back, for headless runs) and the
// loop never returns: `finish()` gives the exit status when the last frame is done.
#include <functional>

namespace stage {

enum class FramePace {
    Display,  // at most 60 frames a second (10 in the background)
    Fastest,  // headless, fixed-step runs: back to back
};

int RunFrameLoop(FramePace pace, std::function<bool()> frame, std::function<int()> finish);

}  // namespace stage
