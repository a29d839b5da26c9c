// Start-up synthesis of the shipped sound content, and the mixer's cost per device buffer.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "stage/audio/mixer.h"
#include "stage/audio/synth.h"
#include "stage/platform/paths.h"

namespace {

// The parse arguments turn exceptions off and let the file contain comments. Text that is not
// valid JSON gives a discarded value instead of a throw.
nlohmann::json ReadContent(const char* file) {
    std::ifstream in(stage::Paths::ContentDir() + "/sound/" + file);
    return nlohmann::json::parse(in, nullptr, false, true);
}

// The file is read before the timed loop, so the figure covers synthesis and not disk access or
// parsing.
void BM_SynthesizeAllGroups(benchmark::State& state) {
    const nlohmann::json groups = ReadContent("groups.json");
    for (auto _ : state) {
        std::string error;
        for (const auto& [name, value] : groups.items()) {
            // A group is either a list of recipes or a single recipe, and both forms are
            // synthesized in full.
            if (value.is_array())
                for (const auto& recipe : value)
                    benchmark::DoNotOptimize(stage::SynthesizeClip(recipe, 44100, &error));
            else
                benchmark::DoNotOptimize(stage::SynthesizeClip(value, 44100, &error));
        }
    }
}
BENCHMARK(BM_SynthesizeAllGroups)->Unit(benchmark::kMillisecond);

void BM_SynthesizeAllMusic(benchmark::State& state) {
    const nlohmann::json music = ReadContent("music.json");
    for (auto _ : state) {
        std::string error;
        for (const auto& [name, recipe] : music.items())
            benchmark::DoNotOptimize(stage::SynthesizeLoop(recipe, 44100, &error));
    }
}
BENCHMARK(BM_SynthesizeAllMusic)->Unit(benchmark::kMillisecond);

// The sounds are started before timing and share one clip, so the loop measures mixing alone.
// Comparing the runs with 4 and 32 sounds shows what 28 more cost per 1024-float buffer.
void BM_MixBuffer(benchmark::State& state) {
    stage::Mixer mixer(44100);
    auto clip = std::make_shared<stage::PcmClip>();
    clip->samples.assign(44100, 0.1f);
    for (int i = 0; i < state.range(0); ++i) mixer.Start(clip, 0.5f, true, 1);
    std::vector<float> out(1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->Arg(4)->Arg(32);

}  // namespace
