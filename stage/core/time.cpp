/*
 * Forwards the free time functions to the TimeState of the current engine, looked up again at each
 * call; with no engine, times and the frame count read 0 and the scale reads 1.
 */
#include "stage/core/time.h"

#include "stage/core/engine.h"

namespace stage::Time {
namespace {
TimeState* State() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Time() : nullptr;
}
}  // namespace

float Now() {
    return State() ? float(State()->time) : 0.0f;
}
float UnscaledNow() {
    return State() ? float(State()->unscaledTime) : 0.0f;
}
float DeltaTime() {
    return State() ? State()->deltaTime : 0.0f;
}
float UnscaledDeltaTime() {
    return State() ? State()->unscaledDeltaTime : 0.0f;
}
float TimeScale() {
    return State() ? State()->timeScale : 1.0f;
}
// A negative scale is stored as 0. DeltaTime() follows only at the next Advance().
void SetTimeScale(float scale) {
    if (State()) State()->timeScale = scale < 0 ? 0 : scale;
}
long long FrameCount() {
    return State() ? State()->frameCount : 0;
}

}  // namespace stage::Time
