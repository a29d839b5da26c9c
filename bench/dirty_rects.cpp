// Offscreen frames (update and draw at 1280 x 720, one render thread) with dirty rectangles
// on and off: idle scenes, the Demo scene with its sparkles and tweens going, and the UI
// bench scene idle and with every panel moving (every draw changes: the cost of comparing
// on top of a whole frame). The counter "redrawn" is the share of the frame drawn again.
#include <benchmark/benchmark.h>

#include "bench/scenes.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene_manager.h"
#include "stage/render/renderer.h"

namespace {

using namespace stage;

enum Case { MapIdle, DressUpIdle, DemoRunning, UiIdle, UiAllMoving };

bool Load(Engine& engine, Case c) {
    switch (c) {
        case MapIdle:
            if (!engine.Scenes().LoadScene("Map")) return false;
            break;
        case DressUpIdle:
            if (!engine.Scenes().LoadScene("DressUp")) return false;
            break;
        case DemoRunning:
            return bench::LoadDemoScene(engine);
        case UiIdle:
        case UiAllMoving:
            bench::BuildUiScene();
            break;
    }
    engine.StepFrames(120);  // art loaded, entrance tweens over
    return true;
}

void BM_Frame(benchmark::State& state) {
    Log::SetEcho(false);
    const Case c = Case(state.range(0));
    Engine engine;
    bench::InstallModules(engine);
    Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
    renderer->SetRenderThreads(1);
    renderer->SetDirtyRects(state.range(1) != 0);
    if (!Load(engine, c)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    renderer->SetDrawEveryFrame(true);  // from here on (the loading frames are not drawn)
    std::vector<RectTransform*> panels;
    if (c == UiAllMoving)
        for (GameObject* root : AllRootObjects())
            for (size_t i = 0; i < root->ChildCount(); ++i)
                panels.push_back(root->Child(i)->GetRectTransform());
    int frame = 0;
    double redrawn = 0;
    for (auto _ : state) {
        const float step = (frame++ % 2) ? 0.5f : -0.5f;
        for (RectTransform* p : panels)
            p->SetAnchoredPosition(p->AnchoredPosition() + Vec2{step, step});
        engine.Step(1.0f / 60.0f);
        redrawn += double(renderer->Stats().redrawnPixels) / (1280.0 * 720.0);
    }
    state.counters["redrawn"] = frame ? redrawn / frame : 0;
}
BENCHMARK(BM_Frame)
    ->ArgNames({"case", "dirty"})
    ->ArgsProduct({{MapIdle, DressUpIdle, DemoRunning, UiIdle, UiAllMoving}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
