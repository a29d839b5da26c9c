#pragma once
// Game time (scaled by the time scale) and unscaled time of the running engine.
namespace stage {

struct TimeState {
    double time = 0;          // game time, seconds
    double unscaledTime = 0;  // real (or fixed-step) time, seconds
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    long long frameCount = 0;

    void Advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        unscaledTime += unscaledDt;
        time += deltaTime;
        ++frameCount;
    }
};

namespace Time {
float Now();  // game time
float UnscaledNow();
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
long long FrameCount();
}  // namespace Time

}  // namespace stage
