#include "stage/platform/frame_loop.h"

#include <chrono>
#include <thread>

#include "stage/platform/application.h"

namespace stage {
namespace {
constexpr auto kFrameTime = std::chrono::nanoseconds(1'000'000'000 / 60);
// In the background the window draws ten frames a second.
constexpr auto kBackgroundFrameTime = std::chrono::milliseconds(100);
}  // namespace

int RunFrameLoop(FramePace pace, std::function<bool()> frame, std::function<int()> finish) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (frame()) {
        if (pace == FramePace::Fastest) continue;
        // Sleeps out what is left of a frame when presenting did not wait for the display.
        next += Application::IsPaused() ? kBackgroundFrameTime : kFrameTime;
        auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > kFrameTime)
            next = now;  // fell behind: no burst of frames to catch up
    }
    return finish();
}

}  // namespace stage
