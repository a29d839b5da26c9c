// Rendering: one frame (update and offscreen draw) of a UI scene of 2,000 images and 200
// texts, and the hierarchy walk the pointer does to find its targets.
#include <benchmark/benchmark.h>

#include "bench/scenes.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/render/renderer.h"
#include "stage/ui/graphic.h"

namespace {

using namespace stage;

void BM_UiFrameOffscreen(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer =
        Renderer::CreateOffscreen(engine, int(state.range(0)), int(state.range(1)));
    bench::BuildUiScene();
    engine.StepFrames(1);  // text rendered and textures uploaded once
    renderer->SetDrawEveryFrame(true);
    renderer->SetRenderThreads(int(state.range(2)));
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["drawCalls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
}
// Width, height, render threads.
BENCHMARK(BM_UiFrameOffscreen)
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 8})
    ->Args({320, 180, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RaycastTargets(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    bench::BuildUiScene();
    engine.StepFrames(1);
    for (auto _ : state) benchmark::DoNotOptimize(Graphic::RaycastAll({960, 540}));
}
BENCHMARK(BM_RaycastTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
