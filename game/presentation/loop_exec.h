#pragma once
// Runs an action when more than a given interval of game time has passed since its last
// run; the first call always runs.
#include <functional>
#include <limits>

namespace wl {

class LoopExec {
public:
    float lastTime = std::numeric_limits<float>::lowest();

    void Exec(const std::function<void()>& action, float interval);
};

}  // namespace wl
