// Frames a phone must draw in time: every chapter's input scripts played with a frame drawn
// at every step (the loads between scenes included), timed frame by frame; and the Demo and
// UI bench frames against the output size and the number of render threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/frames.h"
#include "stage/core/content_paths.h"
#include "stage/ui/input_script.h"
#include "stage/ui/script_start.h"

namespace {

using namespace stage;
using Clock = std::chrono::steady_clock;

// The chapter scripts in content/autoplay ("chapterN...json"), sorted.
std::vector<std::string> ChapterScripts() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(Paths::ContentDir() + "/autoplay", ec)) {
        const std::string name = e.path().stem().string();
        if (name.rfind("chapter", 0) == 0 && e.path().extension() == ".json") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One play of the script at 1280 x 720 on one render thread: each iteration's time is the
// longest frame; counters give the median, the longest after the first frame (the scene
// loaded before it is drawn there), the frame count and where the longest fell.
void BM_ChapterScriptLongestFrame(benchmark::State& state, const std::string& name) {
    Log::SetEcho(false);
    double longestSeen = 0, medianSum = 0, laterSum = 0;
    int frames = 0, longestAt = 0;
    for (auto _ : state) {
        InputScript script;
        if (!InputScript::Load(name, script)) {
            state.SkipWithError("the script did not load");
            return;
        }
        EngineOptions options;
        if (script.start.hasSeed) options.seed = script.start.seed;
        if (script.start.fixedStep > 0) options.fixedStep = script.start.fixedStep;
        Engine engine(options);
        ApplyScriptStart(script.start, engine);
        bench::FrameRenderer(engine, int(state.range(0)));
        const std::string scene = script.scene.empty() ? "Start" : script.scene;
        if (!engine.Scenes().LoadScene(scene)) {
            state.SkipWithError("the script's scene did not load");
            return;
        }
        ScriptRunner& runner = ScriptRunner::Start(std::move(script));
        std::vector<double> times;
        const int limit = int(300 / engine.Options().fixedStep);
        for (int i = 0; i < limit && runner.GetState() == ScriptRunner::State::Running; ++i) {
            const auto t0 = Clock::now();
            engine.Step(engine.Options().fixedStep);
            times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        if (runner.GetState() != ScriptRunner::State::Passed) {
            state.SkipWithError(("the script did not pass: " + runner.Failure()).c_str());
            return;
        }
        const auto longest = std::max_element(times.begin(), times.end());
        state.SetIterationTime(*longest);
        if (*longest > longestSeen) {
            longestSeen = *longest;
            longestAt = int(longest - times.begin());
        }
        laterSum += times.size() > 1 ? *std::max_element(times.begin() + 1, times.end()) : 0;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        medianSum += times[times.size() / 2];
        frames = int(times.size());
    }
    state.counters["medianMs"] = 1000 * medianSum / double(state.iterations());
    state.counters["laterMs"] = 1000 * laterSum / double(state.iterations());
    state.counters["frames"] = frames;
    state.counters["longestAtFrame"] = longestAt;
}

const bool registered = [] {
    for (const std::string& name : ChapterScripts())
        benchmark::RegisterBenchmark(("BM_ChapterScriptLongestFrame/" + name).c_str(),
                                     BM_ChapterScriptLongestFrame, name)
            ->Arg(1)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// The output sizes a phone, a laptop and a large screen have (16:9): rows.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int rows : {720, 1080, 1440, 2160})
        for (int threads : {1, 2, 4, 8}) b->Args({rows, threads});
}

Renderer* SizedRenderer(Engine& engine, int rows, int threads) {
    bench::InstallModules(engine);
    Renderer* renderer = Renderer::CreateOffscreen(engine, rows * 16 / 9, rows);
    renderer->SetDrawEveryFrame(true);
    renderer->SetRenderThreads(threads);
    return renderer;
}

// The Demo frame (particles going: most of it redrawn each frame) at rows x threads.
void BM_DemoFrameAtSize(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer = SizedRenderer(engine, int(state.range(0)), int(state.range(1)));
    if (!bench::LoadDemoScene(engine)) {
        state.SkipWithError("the Demo scene did not load");
        return;
    }
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_DemoFrameAtSize)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The UI bench frame drawn whole every frame (dirty rectangles off) at rows x threads.
void BM_UiFrameAtSize(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer = SizedRenderer(engine, int(state.range(0)), int(state.range(1)));
    renderer->SetDirtyRects(false);
    bench::BuildUiScene();
    engine.StepFrames(3);
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_UiFrameAtSize)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
