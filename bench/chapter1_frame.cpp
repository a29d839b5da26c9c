// Chapter 1's busiest screen, the dress-up room inside the chapter (the model in layers, the
// item list, the categories, the wall mirror, the room behind them), against the Demo frame
// in the same program, each with one and eight render threads.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "game/chapters/chapter1/chapter_manager.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter1Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level1")) return;
    engine.StepSeconds(1);
    // Straight to the dress-up, as the brushing's end brings it.
    if (wl::Lv1GameManager* manager = wl::Lv1GameManager::Instance()) manager->HuanZhuangGameStart();
    engine.StepSeconds(2);
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter1Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
