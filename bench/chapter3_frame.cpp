// Chapter 3's busiest screen, the crystal balls (volleys of balls flying across the stage,
// the sparkles, the growing crystal and the score bar), against the Demo frame in the same
// program, each with one and eight render threads.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "game/chapters/chapter3/ball_game.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter3Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!engine.Scenes().LoadScene("Level3")) {
        state.SkipWithError("the Level3 scene did not load");
        return;
    }
    engine.StepSeconds(1);
    stage::GameObject* panel = stage::FindObject("Canvas/BallGame");
    auto* game = panel ? panel->GetComponent<wl::Lv3BallGame>() : nullptr;
    if (!game) {
        state.SkipWithError("no ball game");
        return;
    }
    // The game straight away, volleys for as long as the bench runs.
    game->maxVolleys = 1 << 30;
    game->Play();
    game->GameStartInvoke();
    engine.StepSeconds(8);  // the screen full of balls
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter3Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
