/*
 * Reads what a recorded run started from and puts its language and settings store back into a
 * running engine. ReadScriptStart checks each field by itself: a bad one is reported and left as
 * not given, while the others are still read. ApplyScriptStart uses only the language and the
 * store.
 */
#include "stage/ui/script_start.h"

#include <memory>

#include "stage/core/engine.h"
#include "stage/core/json_read.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/platform/system_language.h"

namespace stage {

namespace {
// The settings store's values: integers, numbers with a fraction and strings.
bool ReadStore(const Json& j, std::map<std::string, SettingEntry>& out) {
    if (!j.is_object()) return false;
    // The store's own setters build the entries with their types. `out` is assigned after the
    // loop, so a bad value halfway leaves it as it was.
    MemorySettingsStore store;
    for (const auto& [key, value] : j.items()) {
        int i = 0;
        float f = 0;
        std::string text;
        if (value.is_number_integer() && json::ToInt(value, i))
            store.SetInt(key, i);
        else if (value.is_number_float() && json::ToFloat(value, f))
            store.SetFloat(key, f);
        else if (json::ToString(value, text))
            store.SetString(key, text);
        else
            return false;
    }
    out = store.Entries();
    return true;
}

}  // namespace

void ReadScriptStart(const Json& j, ScriptStart& out, DataContext& ctx) {
    auto problem = [&](const char* field, const char* what) {
        ctx.field = field;
        ctx.Problem(what);
    };
    uint64_t seed = 0;
    if (j.contains("seed")) {
        // The upper bound keeps the cast exact: 4294967296 is reported instead of wrapping to 0.
        if (json::ToUint64(j["seed"], seed) && seed <= 0xffffffffu) {
            out.hasSeed = true;
            out.seed = unsigned(seed);
        } else {
            problem("seed", "expected a whole number from 0 to 4294967295");
        }
    }
    // Read into a local pair first, so a good width with a bad height sets neither.
    int size[2] = {0, 0};
    if (j.contains("size")) {
        const Json& v = j["size"];
        bool ok = v.is_array() && v.size() == 2 && json::ToInt(v[0], size[0]) &&
                  json::ToInt(v[1], size[1]) && size[0] > 0 && size[1] > 0 && size[0] <= 8192 &&
                  size[1] <= 8192;
        if (ok) {
            out.width = size[0];
            out.height = size[1];
        } else {
            problem("size", "expected [width, height], each from 1 to 8192");
        }
    }
    if (j.contains("fixedStep") &&
        (!json::ToFloat(j["fixedStep"], out.fixedStep) || out.fixedStep <= 0 ||
         out.fixedStep > 1)) {
        // ToFloat may already have stored the bad value, such as 2, so it goes back to 0, "not
        // given".
        out.fixedStep = 0;
        problem("fixedStep", "expected seconds per frame above 0, at most 1");
    }
    if (j.contains("language") && (!json::ToString(j["language"], out.language) ||
                                   !Resources::IsPlainName(out.language))) {
        out.language.clear();
        problem("language", "expected a language code such as \"en\"");
    }
    if (j.contains("store")) {
        out.hasStore = ReadStore(j["store"], out.store);
        if (!out.hasStore) problem("store", "expected {\"key\": number or string, ...}");
    }
}

void ApplyScriptStart(const ScriptStart& start, Engine& engine) {
    if (!start.language.empty()) OverrideSystemLanguage(start.language);
    // Tests the flag and not the map, so a script with an empty store still replaces the engine's.
    if (!start.hasStore) return;
    auto store = std::make_unique<MemorySettingsStore>();
    // Filled before it is handed over: after the move `store` is null, which is why the log line
    // counts start.store.
    store->Preload(start.store);
    engine.ReplaceStore(std::move(store));
    Log::Info("autoplay: the settings store starts from the script's " +
              std::to_string(start.store.size()) + " values, in memory");
}

}  // namespace stage
