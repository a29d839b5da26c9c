// Rendering: one frame (update and offscreen draw, idle or drawn whole) of a UI scene of 2,000 images and 200
// texts; the same frame with a back end that draws nothing, so the update, layout and mesh
// building around the rasterizer have a figure of their own; and the hierarchy walk the
// pointer does to find its targets.
#include <benchmark/benchmark.h>

#include "bench/scenes.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/ui/graphic.h"

namespace {

using namespace stage;

// Takes the renderer's calls and draws nothing.
class DiscardingBackend final : public RenderBackend {
public:
    DiscardingBackend(int w, int h) : width_(w), height_(h) {}
    bool IsWindow() const override { return false; }
    void OutputSize(int& w, int& h) const override {
        w = width_;
        h = height_;
    }
    void Begin(const Color&) override { drawCalls = triangles = 0; }
    void SetClip(const PixelRect*) override {}
    void Submit(const std::shared_ptr<Texture>&, const RenderVertex* vertices, int vertexCount,
                const int*, int indexCount) override {
        benchmark::DoNotOptimize(vertices[vertexCount - 1]);
        ++drawCalls;
        triangles += indexCount / 3;
    }
    void Flush() override {}
    bool ReadPixels(RasterImage&) override { return false; }
    bool ReadPixel(int, int, uint8_t*) override { return false; }

private:
    int width_, height_;
};

void RunUiFrames(benchmark::State& state, Engine& engine, Renderer* renderer) {
    bench::BuildUiScene();
    engine.StepFrames(1);  // text rendered and textures uploaded once
    renderer->SetDrawEveryFrame(true);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["drawCalls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
}

void BM_UiFrameOffscreen(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer =
        Renderer::CreateOffscreen(engine, int(state.range(0)), int(state.range(1)));
    renderer->SetRenderThreads(int(state.range(2)));
    renderer->SetDirtyRects(state.range(3) != 0);
    RunUiFrames(state, engine, renderer);
}
// Width, height, render threads, dirty rects (0: every frame drawn whole).
BENCHMARK(BM_UiFrameOffscreen)
    ->ArgNames({"w", "h", "threads", "dirty"})
    ->Args({1280, 720, 1, 1})
    ->Args({1280, 720, 1, 0})
    ->Args({1280, 720, 8, 0})
    ->Args({320, 180, 1, 0})
    ->Unit(benchmark::kMillisecond);

// Everything of the frame but the rasterizer.
void BM_UiFrameNotDrawn(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer =
        Renderer::CreateWithBackend(engine, std::make_unique<DiscardingBackend>(1280, 720));
    RunUiFrames(state, engine, renderer);
}
BENCHMARK(BM_UiFrameNotDrawn)->Unit(benchmark::kMillisecond);

void BM_RaycastTargets(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    bench::BuildUiScene();
    engine.StepFrames(1);
    for (auto _ : state) benchmark::DoNotOptimize(Graphic::RaycastAll({960, 540}));
}
BENCHMARK(BM_RaycastTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
