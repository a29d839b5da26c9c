// Chapter 7's busiest screen: the playroom with its sixteen things, the bar of eight with a
// find's check mark and its sparkles, and the guide hand tapping on a thing still waited for,
// against the Demo frame in the same program, each with one and eight render threads.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "game/chapters/chapter7/find_item_game.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/ui/input_script.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter7Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level7")) return;
    engine.StepSeconds(1.5f);  // the flash is over, the bar is in
    wl::FindItemGame* game = wl::FindItemGame::Instance();
    if (!game->Playing() || game->DrawnNames().empty()) {
        state.SkipWithError("the find-the-items game did not start");
        return;
    }
    // The first find, by a tap on the thing the first slot waits for.
    stage::Vec2 at;
    if (stage::ScriptRunner::ScreenPointOf("Canvas/Picture/" + game->DrawnNames()[0], at)) {
        stage::Input::Get().PointerDown(at);
        engine.Step(1.0f / 60.0f);
        stage::Input::Get().PointerUp(at);
    }
    engine.StepSeconds(5.5f);  // landed, and the hint is on
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter7Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
