// Screenshot encoding: a 1280 x 720 frame of the Demo scene as PNG with the game's encoder
// (Sub filter, fast deflate) against SDL_image's IMG_SavePNG (libpng defaults), the peer.
// Art decoding: the largest baked PNG (the vertical map, 1920 x 3240) decoded, and prepared
// for drawing at 720 rows (premultiplied, the size-class copy made), on one thread and in
// parts on the art workers.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/scenes.h"
#include "stage/core/log.h"
#include "stage/platform/paths.h"
#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"
#include "stage/render/renderer.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace {

using namespace stage;

const RasterImage& DemoFrame() {
    // The static is filled once, by whichever encoder benchmark runs first, so both encode the
    // same pixels. The engine ends with the lambda; only the image outlives it. A failed load or
    // capture leaves the image empty, and that result is kept too, so both benchmarks skip.
    static RasterImage frame = [] {
        Log::SetEcho(false);
        Engine engine;
        bench::InstallModules(engine);
        Renderer* renderer = Renderer::CreateOffscreen(engine, 1280, 720);
        RasterImage img;
        if (bench::LoadDemoScene(engine))
            if (auto t = renderer->CaptureFrame()) img = t->ToImage();
        return img;
    }();
    return frame;
}

std::string TempPng() {
    // The process id keeps two runs at the same time from writing over each other's file.
    return (std::filesystem::temp_directory_path() /
            ("wl_bench_" + std::to_string(::getpid()) + ".png"))
        .string();
}

void BM_WritePng(benchmark::State& state) {
    const RasterImage& img = DemoFrame();
    if (img.Empty()) return state.SkipWithError("no frame");
    const std::string path = TempPng();
    // Each pass writes the same path again, so the time covers the file output as well as the
    // encoding, as it does for the peer.
    for (auto _ : state) benchmark::DoNotOptimize(WritePngFile(path, img));
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

void BM_SdlImageSavePng(benchmark::State& state) {
    const RasterImage& img = DemoFrame();
    if (img.Empty()) return state.SkipWithError("no frame");
    const std::string path = TempPng();
    // The surface borrows the pixels of the static frame instead of copying them, with rows of
    // width * 4 bytes (5120 for 1280). SDL_FreeSurface leaves such pixels alone, so the frame
    // stays usable.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) benchmark::DoNotOptimize(IMG_SavePNG(s, path.c_str()));
    SDL_FreeSurface(s);
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SdlImageSavePng)->Unit(benchmark::kMillisecond);

std::string MapPng() {
    return (std::filesystem::path(Paths::ArtDir()) / "map/map_vertical.png").string();
}

// Arg 1: strips decoded, or preparation split, on the art workers.
PartRunner Runner(const benchmark::State& state) {
    return state.range(0) ? PartRunner(ArtWorkers::ForEach) : PartRunner();
}

void BM_DecodeMapPng(benchmark::State& state) {
    const PartRunner run = Runner(state);
    std::string error;
    for (auto _ : state) {
        // A new image each pass, so allocating and releasing the pixels is part of the time, as is
        // reading the file.
        RasterImage img;
        if (!DecodePngFile(MapPng(), img, error, run)) return state.SkipWithError(error.c_str());
    }
}
// Real time, because the CPU time measured by default is that of the benchmark's own thread and
// would leave out what the workers do.
BENCHMARK(BM_DecodeMapPng)
    ->ArgName("parts")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PrepareMapArt(benchmark::State& state) {
    const PartRunner run = Runner(state);
    RasterImage img;
    std::string error;
    // Decoded once, before the timed loop and without a runner, so this step is the same for both
    // args.
    if (!DecodePngFile(MapPng(), img, error)) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        // Prepare is handed the bytes by move, so each pass needs its own copy of the
        // straight-alpha pixels. The copy is made while the clock is stopped; at 1920 x 3240 it is
        // about 25 MB.
        std::vector<uint8_t> straight = img.rgba;
        SoftTexture t;
        state.ResumeTiming();
        t.Prepare(std::move(straight), img.width, img.height, 1080.0 / 720, run);
        benchmark::DoNotOptimize(t.width);
    }
}
BENCHMARK(BM_PrepareMapArt)
    ->ArgName("parts")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
