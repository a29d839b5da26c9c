// Scene loads with their art decoded from the baked PNGs (the art cache emptied first):
// a synchronous load of Start, Map and Demo up to the first frame drawn, and the longest
// frame of an asynchronous load of each as a window runs it. The peer in each pair is the
// same load with the art decoded on the frame thread as it is met (no decoding ahead).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "bench/scenes.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene_manager.h"
#include "stage/render/assets.h"
#include "stage/render/renderer.h"

namespace {

using namespace stage;

const char* const kScenes[] = {"Start", "Map", "Demo"};

// Steps frames of 1/60 s until the load is done and `framesAfter` more frames have run
// (10 s at most); returns the longest frame in milliseconds.
double LongestFrameOfLoad(Engine& engine, const AsyncOperation& op, int framesAfter) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    int after = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (op.IsDone() && after >= framesAfter) break;
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60.0f);
        longest =
            std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (op.IsDone()) ++after;
    }
    return longest;
}

// arg 0: scene; arg 1: decode ahead on worker threads.
void BM_SceneLoad(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string scene = kScenes[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        Assets::ClearCache();
        {
            Engine engine;
            bench::InstallModules(engine);
            Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
            if (!state.range(1)) engine.Scenes().onScenePrepare = nullptr;
            state.ResumeTiming();
            engine.Scenes().LoadScene(scene);
            renderer->RenderNow();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoad)
    ->ArgNames({"scene", "ahead"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The first frame drawn after a load (textures prepared for drawing: premultiplied, copies
// at the size class made).
void BM_FirstDrawAfterLoad(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string scene = kScenes[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        Assets::ClearCache();
        {
            Engine engine;
            bench::InstallModules(engine);
            Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
            engine.Scenes().LoadScene(scene);
            state.ResumeTiming();
            renderer->RenderNow();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDrawAfterLoad)
    ->ArgName("scene")
    ->DenseRange(0, 2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Frames of 1/60 s while the scene loads asynchronously and activates; the counter is the
// longest (activation included).
void BM_AsyncLoadLongestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string scene = kScenes[state.range(0)];
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Assets::ClearCache();
        {
            Engine engine;
            bench::InstallModules(engine);
            Renderer::CreateOffscreen(engine, 1280, 720);
            auto& scenes = engine.Scenes();
            // As a window runs it: frames go on while the art decodes.
            if (state.range(1))
                scenes.onScenePrepare = [](const nlohmann::json& d) {
                    return Assets::PrefetchArtOf(d, false);
                };
            else
                scenes.onScenePrepare = nullptr;
            state.ResumeTiming();
            auto op = scenes.LoadSceneAsync(scene);
            longest = std::max(longest, LongestFrameOfLoad(engine, *op, 0));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_AsyncLoadLongestFrame)
    ->ArgNames({"scene", "ahead"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Frames of 1/60 s drawn as a window draws them (every frame) while Start is shown, the
// scene loads asynchronously, activates and runs a few more frames; the counter is the
// longest frame (the first drawn with the new scene's art included).
void BM_DrawnFramesAroundLoad(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string scene = kScenes[state.range(0)];
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Assets::ClearCache();
        {
            Engine engine;
            bench::InstallModules(engine);
            Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
            renderer->SetDrawEveryFrame(true);
            auto& scenes = engine.Scenes();
            scenes.onScenePrepare = [prepare =
                                         renderer->ArtPreparation()](const nlohmann::json& d) {
                return Assets::PrefetchArtOf(d, false, prepare);
            };
            scenes.LoadScene("Start");
            for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
            state.ResumeTiming();
            auto op = scenes.LoadSceneAsync(scene);
            longest = std::max(longest, LongestFrameOfLoad(engine, *op, 5));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_DrawnFramesAroundLoad)
    ->ArgName("scene")
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
