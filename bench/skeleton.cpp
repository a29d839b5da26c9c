// The skeletal-animation player: bones posed per millisecond (sampling the keys, blending
// and moving the bone objects) for a character as large as a skeleton may be, and the bird
// scene's whole frame (the bird resting, update and offscreen draw at 1280 x 720) against the
// Demo frame in the same program.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "stage/core/content_limits.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene_manager.h"
#include "stage/skeleton/skeleton_animation.h"

namespace {

using namespace stage;

// A chain of `bones` bones (each the child of the one before), a part on every bone, and
// two animations keying every bone's rotation, translation and scale with five keys.
Json BigSkeleton(int bones) {
    Json j;
    j["bones"] = Json::array();
    j["parts"] = Json::array();
    for (int i = 0; i < bones; ++i) {
        Json b = {{"name", "b" + std::to_string(i)}, {"x", 10}};
        if (i > 0) b["parent"] = "b" + std::to_string(i - 1);
        j["bones"].push_back(b);
        j["parts"].push_back({{"name", "p" + std::to_string(i)},
                              {"bone", "b" + std::to_string(i)},
                              {"art", "common/star"},
                              {"order", i % 7}});
    }
    for (const char* name : {"sway", "wave"}) {
        Json tracks;
        for (int i = 0; i < bones; ++i) {
            Json rotate = Json::array(), translate = Json::array(), scale = Json::array();
            for (int k = 0; k < 5; ++k) {
                double t = k * 0.5;
                rotate.push_back({{"t", t}, {"v", (k % 2 ? 10 : -10) + i % 3}, {"curve", "smooth"}});
                translate.push_back({{"t", t}, {"v", {k, -k}}});
                scale.push_back({{"t", t}, {"v", 1 + 0.01 * k}});
            }
            tracks["b" + std::to_string(i)] = {
                {"rotate", rotate}, {"translate", translate}, {"scale", scale}};
        }
        j["animations"][name] = {{"duration", 2}, {"bones", tracks}};
    }
    return j;
}

// One frame's Advance of a character; with a blend running (two animations sampled) when
// the argument says so.
void BM_SkeletonBonesPosed(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    bench::InstallModules(engine);
    engine.Scenes().LoadSceneFromJson("Bench", R"({"objects": []})");
    const int bones = int(limits::kSkeletonBones);
    auto* s = GameObject::Create("Big")->AddComponent<SkeletonAnimation>();
    s->SetSkeleton(ReadSkeleton(BigSkeleton(bones), "Big.json").data);
    const bool blending = state.range(0) != 0;
    s->mixDuration = 1e9f;  // a blend that never ends
    s->Play("sway", true, 0);
    if (blending) s->Play("wave", true);
    for (auto _ : state) s->Advance(1.0f / 60.0f);
    // Shown per second ("22M/s" is 22,000 bones per millisecond).
    state.counters["bones"] =
        benchmark::Counter(double(state.iterations()) * bones, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkeletonBonesPosed)->ArgName("blending")->Arg(0)->Arg(1);

// The bird scene's frame: the big bird resting after it hatched, three small ones resting and
// three flying (77 bones, 66 parts on the move), every bird redrawn every frame.
void BM_BirdFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Renderer* renderer = bench::FrameRenderer(engine, int(state.range(0)));
    if (!engine.Scenes().LoadScene("BirdSample")) {
        state.SkipWithError("the BirdSample scene did not load");
        return;
    }
    engine.StepSeconds(3);
    bench::TimeFrames(state, engine, renderer);
}
BENCHMARK(BM_BirdFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
    bench::DemoFrame(state);
}
BENCHMARK(BM_DemoFrame)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
