// Colliders: the per-frame trigger pass and point queries over a screenful of UI pieces.
#include "stage/physics2d/physics2d.h"

#include <benchmark/benchmark.h>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/physics2d_world.h"

namespace {

using namespace stage;

// `count` boxes in a grid under a canvas-like root, every fourth one a trigger.
void Populate(int count) {
    GameObject* root = GameObject::Create("Canvas", nullptr, ObjectKind::Rect);
    // At this scale 100 units are one world unit, so the 100-unit spacing below puts items 1
    // apart, while their 120-unit sides come to 1.2 and neighbours overlap by 0.2.
    root->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Item", root, ObjectKind::Rect);
        o->GetRectTransform()->sizeDelta = {120, 120};
        // Sixteen to a row: item 17 goes to (100, 100). A count of 64 fills 4 rows and 256 fills
        // 16.
        o->GetRectTransform()->SetAnchoredPosition(
            {float(i % 16) * 100.0f, float(i / 16) * 100.0f});
        o->AddComponent<BoxCollider2D>()->isTrigger = i % 4 == 0;
    }
}

void BM_FrameWithColliders(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddModule(std::make_unique<Physics2DWorld>());
    Populate(int(state.range(0)));
    for (auto _ : state) engine.StepFrames(1);
}
BENCHMARK(BM_FrameWithColliders)->Arg(64)->Arg(256);

void BM_OverlapPointAll(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddModule(std::make_unique<Physics2DWorld>());
    Populate(int(state.range(0)));
    engine.StepFrames(1);
    float x = 0;
    // The query point walks along one line, 0, 0.37, 0.74 and so on up to about 15.17, the first
    // value past 15, and then starts over. That is a cycle of 42 points across the columns, so no
    // single spot decides the figure.
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::OverlapPointAll({x, 2.5f}));
        x = x > 15 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapPointAll)->Arg(64)->Arg(256);

}  // namespace
