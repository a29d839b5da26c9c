// Painting: one brush stamp (radius 30) and one measurement of the completion on a
// 1920 x 1080 picture, with the kept count of changed check points and, as the peer, with
// a full recount of every check point after the stamp.
#include <benchmark/benchmark.h>

#include <random>

#include "game/interaction/image_mask.h"
#include "stage/render/texture.h"

namespace {

using namespace stage;

constexpr int kWidth = 1920, kHeight = 1080, kRadius = 30;

// An opaque ellipse filling most of the picture on a clear background.
std::shared_ptr<Texture> Picture() {
    auto t = Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float dx = (x - kWidth / 2.0f) / (kWidth / 2.0f),
                  dy = (y - kHeight / 2.0f) / (kHeight / 2.0f);
            if (dx * dx + dy * dy <= 1) t->SetPixel32(x, y, {220, 120, 60, 255});
        }
    return t;
}

template <bool kFullRecount>
void StampAndMeasure(benchmark::State& state) {
    static auto picture = Picture();
    wl::ImageMask mask;
    mask.Init(picture, kWidth, kHeight, true, 0.05f);
    std::mt19937 rng(3);
    float completion = 0;
    for (auto _ : state) {
        mask.Stamp(int(rng() % kWidth), int(rng() % kHeight), kRadius);
        const int changed = kFullRecount ? mask.Recount() : mask.ChangedCount();
        completion = float(changed) / float(mask.CheckPointsCount());
        benchmark::DoNotOptimize(completion);
    }
    state.counters["completion"] = completion;
}

void BM_StampAndMeasure_KeptCount(benchmark::State& state) {
    StampAndMeasure<false>(state);
}
void BM_StampAndMeasure_FullRecount(benchmark::State& state) {
    StampAndMeasure<true>(state);
}

BENCHMARK(BM_StampAndMeasure_KeptCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampAndMeasure_FullRecount)->Unit(benchmark::kMicrosecond);

}  // namespace
