#include "fuzz/readers.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "demo/register_types.h"
#include "fuzz/png_input.h"
#include "game/puzzle/puzzle_record.h"
#include "game/register_types.h"
#include "game/services/promo_list.h"
#include "stage/audio/recipe_check.h"
#include "stage/audio/synth.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/scene_builder.h"
#include "stage/core/scene_manager.h"
#include "stage/platform/plugin_simulator.h"
#include "stage/register_types.h"
#include "stage/ui/input_script.h"

namespace fuzz {
namespace {

using stage::Json;

// Recipes short enough to render on every input as well as to check.
constexpr double kRenderedWork = 4;
constexpr int kRate = 8000;

// One engine for every input (templates load through it); the reproducers' templates are
// found beside them.
stage::Engine& SharedEngine() {
    static auto* engine = [] {
        stage::RegisterTypes();
        wl::RegisterTypes();
        demo::RegisterTypes();
        auto* e = new stage::Engine();
        stage::Resources::AddSearchRoot(WANDLIGHT_FUZZ_REPRODUCERS);
        return e;
    }();
    return *engine;
}

void SceneData(const Json& j) {
    stage::DataContext ctx;
    ctx.file = "input.scene.json";
    stage::SceneBuilder builder(ctx);
    auto roots = builder.Build(j);  // detached; destroyed with `roots`
}

void InputScript(const Json& j) {
    stage::DataContext ctx;
    ctx.file = "input.json";
    stage::InputScript script;
    stage::InputScript::Parse(j, script, ctx);
}

// The data assets the game reads at start-up: the simulator's table ("calls") and the build
// list ("scenes"); an input with neither goes to both.
void DataAsset(const Json& j) {
    bool calls = j.is_object() && j.contains("calls");
    bool scenes = j.is_object() && j.contains("scenes");
    if (calls || !scenes) {
        stage::PluginSimulator simulator(stage::PluginSimulator::Table{});
        simulator.LoadTable(j, "input.json");
    }
    if (scenes || !calls) stage::SceneManager::ReadBuildList(j, "input.json");
}

// Each entry as music.json (a loop with "tracks") or groups.json (a clip or a list of them)
// reads it: checked, and rendered when it is short.
void SoundRecipe(const Json& j) {
    if (!j.is_object()) {
        stage::Log::Error("input: expected an object of named recipes");
        return;
    }
    for (const auto& [name, value] : j.items()) {
        const bool loop = value.is_object() && value.contains("tracks");
        const bool list = value.is_array();
        for (size_t i = 0; i < (list ? value.size() : 1); ++i) {
            const Json& recipe = list ? value[i] : value;
            std::string error;
            double work = 0;
            if (!stage::CheckRecipe(recipe, loop, &error)) {
                stage::Log::Error("input: \"" + name + "\": " + error);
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

// A stored composition (the settings store's text, not JSON as a whole): the pieces read
// must write back to records that read as the same pieces.
void PuzzleComposition(const std::string& text) {
    std::vector<wl::PuzzleItemData> pieces, again;
    wl::ReadPuzzleComposition(text, pieces, "input");
    if (pieces.size() > wl::puzzle_limits::kPieces) std::abort();
    int skipped = wl::ReadPuzzleComposition(wl::WritePuzzleComposition(pieces), again, "input");
    if (skipped != 0 || again != pieces) std::abort();
}

// The server's list: an unusable one is a problem; what is kept must hold the reader's
// promises (bounded, every link openable, icons http(s)), or the input is a crash.
void PromoListInput(const std::string& body) {
    wl::PromoList list = wl::PromoListReader::Read(body, "input");
    if (!list.ok) {
        stage::Log::Error("input: not a usable promotion list");
        return;
    }
    if (list.dropped > 0)
        stage::Log::Error("input: " + std::to_string(list.dropped) + " entries or icons dropped");
    if (list.num < 0 || list.num > wl::PromoListReader::kMaxApps ||
        list.apps.size() > size_t(wl::PromoListReader::kMaxApps))
        __builtin_trap();
    for (const auto& app : list.apps) {
        if (!wl::PromoListReader::IsOpenableLink(app.link)) __builtin_trap();
        if (app.name.size() > wl::PromoListReader::kMaxText) __builtin_trap();
        if (!app.image.empty() && !wl::PromoListReader::IsWebAddress(app.image)) __builtin_trap();
    }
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
        case Reader::PngImage:
            return "png_image";
        case Reader::PromoList:
            return "promo_list";
        case Reader::PuzzleRecord:
            return "puzzle_record";
    }
    return "?";
}

int ReadInput(Reader reader, const uint8_t* data, size_t size) {
    SharedEngine();
    int before = stage::Log::ErrorCount();
    if (reader == Reader::PngImage) {
        ReadPngInput(data, size);
        return stage::Log::ErrorCount() - before;
    }
    if (reader == Reader::PromoList) {
        PromoListInput(std::string(reinterpret_cast<const char*>(data), size));
        return stage::Log::ErrorCount() - before;
    }
    if (reader == Reader::PuzzleRecord) {
        PuzzleComposition(std::string(reinterpret_cast<const char*>(data), size));
        return stage::Log::ErrorCount() - before;
    }
    Json j;
    std::string error;
    if (!stage::ParseJson(std::string(reinterpret_cast<const char*>(data), size), j, error)) {
        stage::Log::Error("input: " + error);
    } else {
        switch (reader) {
            case Reader::SceneData:
                SceneData(j);
                break;
            case Reader::InputScript:
                InputScript(j);
                break;
            case Reader::DataAsset:
                DataAsset(j);
                break;
            case Reader::SoundRecipe:
                SoundRecipe(j);
                break;
            case Reader::PngImage:
            case Reader::PromoList:
            case Reader::PuzzleRecord:
                break;
        }
    }
    return stage::Log::ErrorCount() - before;
}

}  // namespace fuzz
