// Screenshot encoding: a 1280 x 720 frame of the Demo scene as PNG with the game's encoder
// (Sub filter, fast deflate) against SDL_image's IMG_SavePNG (libpng defaults), the peer.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/scenes.h"
#include "stage/core/log.h"
#include "stage/render/png_codec.h"
#include "stage/render/renderer.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace {

using namespace stage;

const RasterImage& DemoFrame() {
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
    return (std::filesystem::temp_directory_path() /
            ("wl_bench_" + std::to_string(::getpid()) + ".png"))
        .string();
}

void BM_WritePng(benchmark::State& state) {
    const RasterImage& img = DemoFrame();
    if (img.Empty()) return state.SkipWithError("no frame");
    const std::string path = TempPng();
    for (auto _ : state) benchmark::DoNotOptimize(WritePngFile(path, img));
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

void BM_SdlImageSavePng(benchmark::State& state) {
    const RasterImage& img = DemoFrame();
    if (img.Empty()) return state.SkipWithError("no frame");
    const std::string path = TempPng();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) benchmark::DoNotOptimize(IMG_SavePNG(s, path.c_str()));
    SDL_FreeSurface(s);
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SdlImageSavePng)->Unit(benchmark::kMillisecond);

}  // namespace
