#include "fuzz/readers.h"

#include <memory>

#include "stage/audio/recipe_check.h"
#include "stage/audio/synth.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/scene_builder.h"
#include "stage/core/scene_manager.h"
#include "stage/input/input_script.h"
#include "stage/platform/plugin_simulator.h"

namespace fuzz {
namespace {

using stage::Json;

// Recipes short enough to render on every input as well as to check.
constexpr double kRenderedWork = 4;
constexpr int kRate = 8000;

stage::Engine& SharedEngine() {
    static auto* engine = [] {
        stage::Log::SetEcho(false);
        return new stage::Engine();
    }();
    return *engine;
}

int SceneData(const Json& j) {
    stage::DataContext ctx;
    ctx.file = "input.scene.json";
    stage::SceneBuilder builder(ctx);
    auto roots = builder.Build(j);  // detached; destroyed with `roots`
    return ctx.ProblemCount();
}

int InputScript(const Json& j) {
    stage::DataContext ctx;
    ctx.file = "input.json";
    stage::InputScript script;
    stage::InputScript::Parse(j, script, ctx);
    return ctx.ProblemCount();
}

int DataAsset(const Json& j) {
    stage::PluginSimulator simulator(stage::PluginSimulator::Table{});
    simulator.LoadTable(j, "input.json");
    stage::SceneManager::ReadBuildList(j, "input.json");
    return 0;
}

int SoundRecipe(const Json& j) {
    if (!j.is_object()) return 1;
    int problems = 0;
    for (const auto& [name, value] : j.items()) {
        for (bool loop : {false, true}) {
            const bool list = !loop && value.is_array();
            for (size_t i = 0; i < (list ? value.size() : 1); ++i) {
                const Json& recipe = list ? value[i] : value;
                std::string error;
                double work = 0;
                if (!stage::CheckRecipe(recipe, loop, &error)) {
                    ++problems;
                    continue;
                }
                stage::RecipeSeconds(recipe, loop, &error, &work);
                if (work > kRenderedWork) continue;
                if (loop)
                    stage::SynthesizeLoop(recipe, kRate, &error);
                else
                    stage::SynthesizeClip(recipe, kRate, &error);
            }
        }
    }
    return problems;
}

}  // namespace

const char* ReaderName(Reader reader) {
    switch (reader) {
        case Reader::SceneData:
            return "scene_data";
        case Reader::InputScript:
            return "input_script";
        case Reader::DataAsset:
            return "data_asset";
        case Reader::SoundRecipe:
            return "sound_recipe";
    }
    return "?";
}

int ReadInput(Reader reader, const uint8_t* data, size_t size) {
    SharedEngine();
    Json j;
    std::string error;
    if (!stage::ParseJson(std::string(reinterpret_cast<const char*>(data), size), j, error))
        return 1;
    switch (reader) {
        case Reader::SceneData:
            return SceneData(j);
        case Reader::InputScript:
            return InputScript(j);
        case Reader::DataAsset:
            return DataAsset(j);
        case Reader::SoundRecipe:
            return SoundRecipe(j);
    }
    return 0;
}

}  // namespace fuzz
