// Tweens: one frame of 5,000 objects with a running tween each.
#include <benchmark/benchmark.h>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace {

// Divides evenly by the four tween kinds below, giving 1,250 objects of each.
constexpr int kObjects = 5000;
constexpr float kFrame = 1.0f / 60.0f;

// Moves, scales, rotations and punches in turn, all looping for ever.
void StartTweens() {
    // The kind follows from the index: item 6 has 6 % 4 = 2 and gets the rotation.
    for (int i = 0; i < kObjects; ++i) {
        stage::Transform* t = stage::GameObject::Create("Item" + std::to_string(i))->GetTransform();
        switch (i % 4) {
            case 0:
                // Targets differ in x by index: item 52 moves to x = 2, item 48 to x = 48.
                stage::Tweens::LocalMove(t, {float(i % 50), 3, 0}, 2)
                    .SetLoops(-1, stage::LoopType::Yoyo);
                break;
            case 1:
                stage::Tweens::Scale(t, 1.5f, 1)
                    .SetEase(stage::Ease::OutBack)
                    .SetLoops(-1, stage::LoopType::Yoyo);
                break;
            case 2:
                // At 0.1 seconds a loop lasts about six frames of kFrame, so these tweens reach a
                // loop's end far more often than the moves, whose loops last 120 frames.
                stage::Tweens::LocalRotate(t, {0, 0, -30}, 0.1f, stage::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetLoops(-1, stage::LoopType::Incremental);
                break;
            default:
                stage::Tweens::PunchScale(t, {0.2f, 0.2f, 0}, 1.5f, 4).SetLoops(-1);
                break;
        }
    }
}

// Calls the manager directly, so the time holds the tween update without the rest of an engine
// step.
void BM_TweenManagerUpdate(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    engine.AddModule(std::make_unique<stage::TweenManager>());
    StartTweens();
    stage::TweenManager& tweens = stage::TweenManager::Get();
    // One update runs before timing starts, which keeps work done only on the first update out of
    // the result.
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) tweens.Update(kFrame, kFrame);
    // Counts one item per object and frame, so the reported rate is tweens updated per second.
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenManagerUpdate);

// Runs the same load through Engine::Step. Compared with BM_TweenManagerUpdate, the difference is
// what the engine adds around the tweens.
void BM_EngineStepWithTweens(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    engine.AddModule(std::make_unique<stage::TweenManager>());
    StartTweens();
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineStepWithTweens);

}  // namespace
