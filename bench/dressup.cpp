// The dress-up screen: one frame (update and offscreen draw at 1280 x 720) with the hair
// list open and still, and the same frame while the list is dragged up and down so that
// its buttons are stacked, clipped and hit-tested anew every frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene_manager.h"
#include "stage/core/transform.h"
#include "stage/engine_modules.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_script.h"

namespace {

using namespace stage;

constexpr float kStep = 1.0f / 60.0f;

// The screen with the hair list open; null when the scene does not load.
Renderer* OpenHairList(Engine& engine) {
    ModuleOptions modules;
    modules.audioOutput = AudioOutput::None;
    InstallModules(engine, modules);
    Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
    renderer->SetDrawEveryFrame(true);
    if (!engine.Scenes().LoadScene("DressUp")) return nullptr;
    engine.StepFrames(90);
    Vec2 hair;
    if (!ScriptRunner::ScreenPointOf("Canvas/DressUp/Class1Panel/Cat_头发", hair)) return nullptr;
    Input::Get().PointerDown(hair);
    Input::Get().PointerUp(hair);
    engine.StepFrames(90);  // the list has glided to its top
    return renderer;
}

void BM_DressUpFrameIdle(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    if (!OpenHairList(engine)) {
        state.SkipWithError("the DressUp scene did not load");
        return;
    }
    for (auto _ : state) engine.Step(kStep);
}
BENCHMARK(BM_DressUpFrameIdle)->Unit(benchmark::kMillisecond);

void BM_DressUpFrameScrollingList(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Vec2 list;
    if (!OpenHairList(engine) ||
        !ScriptRunner::ScreenPointOf("Canvas/DressUp/ItemList/Viewport", list)) {
        state.SkipWithError("the DressUp scene did not load");
        return;
    }
    Input::Get().PointerDown(list);
    engine.Step(kStep);
    Transform* content = FindObject("Canvas/DressUp/ItemList/Viewport/Content")->GetTransform();
    float lowest = content->LocalPosition().y;
    float highest = lowest;
    int frame = 0;
    for (auto _ : state) {
        // A finger going up and down the list, 240 pixels each way.
        const float t = float(frame++ % 60) / 30.0f;
        Input::Get().PointerMove(list + Vec2{0, 240 * (t < 1 ? t : 2 - t) - 120});
        engine.Step(kStep);
        lowest = std::min(lowest, content->LocalPosition().y);
        highest = std::max(highest, content->LocalPosition().y);
    }
    Input::Get().PointerUp(list);
    state.counters["listTravel"] = highest - lowest;  // UI units the list moved
}
BENCHMARK(BM_DressUpFrameScrollingList)->Unit(benchmark::kMillisecond);

}  // namespace
