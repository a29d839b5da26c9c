// Chapter 5's busiest screen: the prize wheel spinning (its twelve pictures and sparkles) in
// the school yard with the six skeletal birds flying beside it, against the Demo frame in the
// same program, each with one and eight render threads.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frames.h"
#include "game/chapters/chapter5/chapter_manager.h"
#include "game/chapters/chapter5/prize_wheel.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/skeleton/skeleton_animation.h"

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
    // Straight to the school yard and the wheel, as the principal's dialogue brings them.
    wl::Lv5GameManager* manager = wl::Lv5GameManager::Instance();
    if (!manager) {
        state.SkipWithError("no chapter manager");
        return;
    }
    manager->BeforeSceneChange();
    if (stage::GameObject* yard = stage::FindObject("Canvas/Yard")) yard->SetActive(true);
    manager->ZhuanPanGameStart();
    engine.StepSeconds(3.5f);
    // All six birds in the air, in a row above the yard.
    for (int k = 0; k < 6; ++k)
        if (stage::GameObject* bird = stage::FindObject("Bird/Fly" + std::to_string(k))) {
            bird->SetActive(true);
            bird->GetTransform()->SetLocalPosition({-6.5f + 1.6f * k, 3.2f, 0});
            if (auto* anim = bird->GetComponent<stage::SkeletonAnimation>()) anim->PlayDefault();
        }
    if (manager->zhuanPanGameCtrl) manager->zhuanPanGameCtrl->Run();
    engine.StepSeconds(0.5f);  // spinning at full speed
    if (!manager->zhuanPanGameCtrl || !manager->zhuanPanGameCtrl->IsSpinning()) {
        state.SkipWithError("the wheel is not spinning");
        return;
    }
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_Chapter5Frame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
