#pragma once
// Frames the benches share: the Demo frame, the yardstick every chapter's frame is compared
// with in the same program, and a chapter scene opened as a child opens it (its opening
// dialogue tapped through).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/scenes.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_script.h"

namespace bench {

// An offscreen 1280 x 720 renderer drawing every frame with `threads` render threads.
inline stage::Renderer* FrameRenderer(stage::Engine& engine, int threads) {
    bench::InstallModules(engine);
    stage::Renderer* renderer = stage::Renderer::CreateOffscreen(engine, 1280, 720);
    renderer->SetDrawEveryFrame(true);
    renderer->SetRenderThreads(threads);
    return renderer;
}

// Steps one frame per iteration and reports what the last one drew.
inline void TimeFrames(benchmark::State& state, stage::Engine& engine, stage::Renderer* renderer) {
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["drawCalls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
}

// The Demo scene's frame (update and offscreen draw) with its particles running; the
// benchmark's argument is the number of render threads.
inline void DemoFrame(benchmark::State& state) {
    stage::Log::SetEcho(false);
    stage::Engine engine;
    stage::Renderer* renderer = FrameRenderer(engine, int(state.range(0)));
    if (!LoadDemoScene(engine)) {
        state.SkipWithError("the Demo scene did not load");
        return;
    }
    TimeFrames(state, engine, renderer);
}

// Loads a chapter scene and taps through its opening dialogue (three lines); false, with the
// benchmark skipped, when either fails.
inline bool OpenChapter(benchmark::State& state, stage::Engine& engine, const std::string& scene) {
    if (!engine.Scenes().LoadScene(scene)) {
        state.SkipWithError(("the " + scene + " scene did not load").c_str());
        return false;
    }
    engine.StepSeconds(2);
    for (int i = 0; i < 3; ++i) {
        stage::Vec2 next;
        if (!stage::ScriptRunner::ScreenPointOf("Dialogue/Panel/nextBtn", next)) {
            state.SkipWithError("no dialogue to tap through");
            return false;
        }
        stage::Input::Get().PointerDown(next);
        engine.Step(1.0f / 60.0f);
        stage::Input::Get().PointerUp(next);
        engine.StepSeconds(2.5f);
    }
    return true;
}

}  // namespace bench
