#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "stage/platform/frame_loop.h"

namespace stage {
namespace {

struct Loop {
    FramePace pace;
    std::function<bool()> frame;
    std::function<int()> finish;
};

Loop* current = nullptr;

// A headless run steps for a few milliseconds per turn of the event loop, so workers'
// calls into the main thread (files) keep being served between turns.
constexpr auto kTurn = std::chrono::milliseconds(8);

void Tick() {
    bool more = true;
    if (current->pace == FramePace::Display) {
        more = current->frame();
    } else {
        auto end = std::chrono::steady_clock::now() + kTurn;
        while (more && std::chrono::steady_clock::now() < end) more = current->frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    int status = current->finish();
    delete current;
    current = nullptr;
    emscripten_force_exit(status);
}

}  // namespace

int RunFrameLoop(FramePace pace, std::function<bool()> frame, std::function<int()> finish) {
    current = new Loop{pace, std::move(frame), std::move(finish)};
    // fps 0: the display's own rate (requestAnimationFrame); never returns.
    emscripten_set_main_loop(Tick, 0, 0);
    if (pace == FramePace::Fastest) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    emscripten_exit_with_live_runtime();
    return 0;
}

}  // namespace stage
