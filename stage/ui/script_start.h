#pragma once
// What a recorded run started from, kept at the top of its input script (input_script.h
// shows the fields), and setting up an engine to start from it again.
#include <map>
#include <string>

#include "stage/core/data_context.h"
#include "stage/core/memory_settings_store.h"

namespace stage {

class Engine;

// What a recorded run started from; every part is optional.
struct ScriptStart {
    bool hasSeed = false;
    unsigned seed = 1;
    int width = 0, height = 0;  // 0: not given
    float fixedStep = 0;        // seconds per frame; 0: not given
    std::string language;       // the system language the run saw
    bool hasStore = false;
    std::map<std::string, SettingEntry> store;  // the settings store's values
};

// Reads the fields of a script's top level; problems are reported through `ctx`.
void ReadScriptStart(const Json& script, ScriptStart& out, DataContext& ctx);

// Sets up the running engine as a recorded script started: its language, and its settings
// store in memory (a replay never changes the player's saved game). Seed, clock and size
// are the engine's and the renderer's options.
void ApplyScriptStart(const ScriptStart& start, Engine& engine);

}  // namespace stage
