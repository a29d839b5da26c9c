// Chapter 6's busiest screen: the room tidied by magic (the pen and the four books flying to
// their places, each in its sparkles, the magic sign fading and the finish burst), against the
// Demo frame in the same program, each with one and eight render threads.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "game/chapters/chapter6/chapter_manager.h"
#include "game/chapters/chapter6/tidy_up.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Chapter6Frame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!bench::OpenChapter(state, engine, "Level6")) return;
    wl::Lv6GameManager* manager = wl::Lv6GameManager::Instance();
    if (!manager || !manager->zhengLiGameCtrl) {
        state.SkipWithError("no chapter manager or tidy-up");
        return;
    }
    // Straight to the magic, as the curtain's finish button and the wand bring it.
    manager->Play();
    manager->ChuangLianGameOver();
    engine.StepSeconds(0.6f);
    manager->zhengLiGameCtrl->ZhengLiStart();
    engine.StepSeconds(5.2f);  // the books in the air, the pen's sparkle still on
    if (!manager->zhengLiGameCtrl->Started()) {
        state.SkipWithError("the magic did not start");
        return;
    }
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter6Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
