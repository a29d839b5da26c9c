// Chapter 5's busiest screen (so far the first mini-game: the tool waiting on its spot's
// hint) against the Demo frame in the same program, each with one and eight render threads.
// Move the frame to the chapter's busiest screen as the chapter grows.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter5Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level5")) return;
    engine.StepSeconds(2);  // the first mini-game is on
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter5Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
