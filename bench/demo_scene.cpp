// The demo scene: one frame (update and offscreen draw at 1280 x 720) with its particles
// running, and the same frame while the ball is being dragged over the crate. For scale, a
// frame of chapter 2's treatment screen (the kitten blinking, the kit open, the hints
// coming) in the same program.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "bench/scenes.h"
#include "game/chapters/chapter2/chapter_manager.h"
#include "game/presentation/view_display.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene_manager.h"
#include "stage/engine_modules.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_script.h"

namespace {

using namespace stage;

Renderer* LoadDemo(Engine& engine) {
    bench::InstallModules(engine);
    Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
    renderer->SetDrawEveryFrame(true);
    return bench::LoadDemoScene(engine) ? renderer : nullptr;
}

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// The pointer holds the ball and circles over the crate: raycasts, drag and trigger events
// every frame.
void BM_DemoFrameDraggingBall(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer = LoadDemo(engine);
    Vec2 ball, box;
    if (!renderer || !ScriptRunner::ScreenPointOf("World/Ball", ball) ||
        !ScriptRunner::ScreenPointOf("World/Box", box)) {
        state.SkipWithError("the Demo scene did not load");
        return;
    }
    Input::Get().PointerDown(ball);
    engine.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Back and forth between the ball's start and the crate.
        float t = float(frame++ % 60) / 30.0f;
        Input::Get().PointerMove(ball + (box - ball) * (t < 1 ? t : 2 - t));
        engine.Step(1.0f / 60.0f);
    }
    Input::Get().PointerUp(ball);
    engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_DemoFrameDraggingBall)->Unit(benchmark::kMillisecond);

// Chapter 2 from its scene: the opening dialogue tapped through, then the treatment screen.
void BM_Chapter2TreatmentFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level2")) return;
    engine.StepSeconds(4);  // the kit slid in
    auto* kit = wl::Lv2GameManager::Instance()->uiView.Get();
    if (!kit || !kit->isShowing()) {
        state.SkipWithError("the treatment screen did not open");
        return;
    }
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter2TreatmentFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
