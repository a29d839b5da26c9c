// Chapter 4's busiest screen, the charged magic circle spinning at its fastest over the
// darkened meadow (its glow, five lit stars and their lines, the bear and the heroine
// beneath), against the Demo frame in the same program, each with one and eight render
// threads.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "game/chapters/chapter4/chapter_manager.h"
#include "game/chapters/chapter4/magic_circle_game.h"
#include "game/interaction/trigger_effects.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter4Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level4")) return;
    engine.StepSeconds(6);  // the bear has come forward, the circle's panel is open
    wl::Lv4GameManager* manager = wl::Lv4GameManager::Instance();
    wl::Lv4FaZhenGame* game = manager ? manager->faZhenGame.Get() : nullptr;
    if (!game) {
        state.SkipWithError("no magic-circle game");
        return;
    }
    game->Play();  // shown already, or now
    engine.StepSeconds(1.5f);
    // Every star lit, then the circle charged and held at its fastest speed for as long as
    // the benchmark runs.
    for (auto* star : game->GetGameObject()->GetComponentsInChildren<wl::DisplayChangeWithTrigger>()) star->OnTrigger();
    game->duration = 1e6f;
    game->DragFinish();
    game->Step3();
    engine.StepSeconds(1);
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter4Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
