// Frame cost of the object model and the cost of scheduled calls.
#include <benchmark/benchmark.h>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace {

// Gives each object a small, steady load: one Update and one transform write per frame. At the
// benchmarks' step of 1/60 s the angle grows by 90 / 60 = 1.5 degrees.
class Spinner : public stage::Component {
    STAGE_COMPONENT(Spinner, stage::Component)
public:
    float angle = 0;

protected:
    void Update() override {
        angle += 90.0f * stage::Time::DeltaTime();
        GetTransform()->SetLocalEulerAngles({0, 0, angle});
    }
};
STAGE_REGISTER(Spinner) {
    t.Field("angle", &Spinner::angle);
}

void BM_FrameOf5000ObjectsWithAComponent(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::GameObject* root = stage::GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i) stage::GameObject::Create("O", root)->AddComponent<Spinner>();
    // Two frames run before timing, so the work of an object's first frames stays out of the
    // figure.
    engine.StepFrames(2);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf5000ObjectsWithAComponent)->Unit(benchmark::kMicrosecond);

void BM_FrameOf5000ObjectsWithAComponentAndATween(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    // The manager must be added before the tweens below are created.
    engine.AddModule(std::make_unique<stage::TweenManager>());
    stage::GameObject* root = stage::GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i) {
        stage::GameObject* o = stage::GameObject::Create("O", root);
        o->AddComponent<Spinner>();
        // One pass lasts 2 s, or 120 steps. Without the loops the tweens would run out during a
        // longer measurement and later frames would look cheaper.
        stage::Tweens::Move(o->GetTransform(), stage::Vec3{float(i % 100), 5, 0}, 2.0f)
            .SetLoops(-1, stage::LoopType::Yoyo);
    }
    engine.StepFrames(2);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf5000ObjectsWithAComponentAndATween)->Unit(benchmark::kMicrosecond);

// Delays run from 0 to 59/60 s, with 166 or 167 calls sharing each one. With a step of 1/60 s, 61
// frames cover the longest delay, so each iteration schedules and runs its own calls.
void BM_10000ScheduledCalls(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    int runs = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            engine.Calls().Run(
                float(i % 60) / 60.0f, [&runs] { ++runs; }, i % 2 ? "odd" : "");
        engine.StepFrames(61);
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_10000ScheduledCalls)->Unit(benchmark::kMillisecond);

}  // namespace
