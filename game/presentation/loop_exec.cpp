/*
 * Throttles an action by game time, recording the time before the action runs.
 */
#include "game/presentation/loop_exec.h"

#include "stage/core/time.h"

namespace wl {

void LoopExec::Exec(const std::function<void()>& action, float interval) {
    float now = stage::Time::Now();
    if (now > lastTime + interval) {
        lastTime = now;
        if (action) action();
    }
}

}  // namespace wl
