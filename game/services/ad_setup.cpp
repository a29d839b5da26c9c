/*
 * Checks the ad mode asset and puts one of its modes into effect for the run. Begin reads the
 * mode's section into a separate answer table, copies that onto the plug-in simulator, makes the
 * bridge object if there is none, and sends the app-start call last. CheckModes walks the same
 * asset without touching the running engine and counts the problems. The two share the resource
 * path and the mode name held in CurrentMode, which changes only once a bridge exists.
 */
#include "game/services/ad_setup.h"

#include <algorithm>

#include "game/services/android_plugin.h"
#include "game/services/my_ad_manager.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/run_state.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"

namespace wl {
namespace {

std::string& CurrentMode() {
    static std::string mode = "none";
    return mode;
}

}  // namespace

// Restores the value the static in CurrentMode starts with, so the two have to stay the same.
STAGE_RUN_STATE_RESET(AdSetupMode) {
    CurrentMode() = "none";
}

const std::vector<std::string>& AdSetup::CommandLineModes() {
    static const std::vector<std::string> modes{"none", "fill", "nofill", "slow"};
    return modes;
}

// The match is exact. "plugin", which Mode can return over a real plug-in, is not in the list and
// is refused here.
bool AdSetup::IsCommandLineMode(const std::string& mode) {
    const auto& modes = CommandLineModes();
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Hands out a reference to the live value, so a caller that keeps it sees a later Begin change it;
// copy the string to keep a snapshot.
const std::string& AdSetup::Mode() {
    return CurrentMode();
}

int AdSetup::CheckModes() {
    const std::string source = stage::Resources::FilePath(kResourcePath);
    stage::Json j;
    if (!stage::Resources::LoadJson(kResourcePath, j) || !j.is_object() || !j.contains("modes") ||
        !j["modes"].is_object()) {
        stage::Log::Error(source + ": the ad modes need an object \"modes\"");
        return 1;
    }
    int problems = 0;
    auto problem = [&](const std::string& what) {
        stage::Log::Error(source + ": " + what);
        ++problems;
    };
    // "none" needs no section, because Begin returns before reading the asset for it over a
    // simulator.
    for (const std::string& mode : CommandLineModes())
        if (mode != "none" && !j["modes"].contains(mode)) problem("no mode '" + mode + "'");
    for (const auto& [mode, calls] : j["modes"].items()) {
        // Taken just before the load and compared right after it, so errors that problem() logs
        // further down are not counted twice. With 4 errors before and 6 after, the load adds 2.
        const int before = stage::Log::ErrorCount();
        stage::PluginSimulator table(stage::PluginSimulator::Table{});
        table.LoadTable({{"calls", calls}}, source + ": modes." + mode);
        problems += stage::Log::ErrorCount() - before;  // what the table read logged
        for (const auto& [call, answers] : table.GetTable()) {
            if (call != kAppStart && !AndroidPlugin::IsCall(call))
                problem("modes." + mode + "." + call + " is not a plug-in call");
            // The else belongs to the inner if, so an answer adds at most one problem: an unknown
            // message hides a missing template in the same answer.
            for (const auto& a : answers)
                if (!a.method.empty() && !AndroidPlugin::IsMessage(a.method))
                    problem("modes." + mode + "." + call + " answers '" + a.method +
                            "', not a plug-in message");
                else if (!a.dialog.empty() && !stage::Resources::Exists(a.dialog))
                    problem("modes." + mode + "." + call + ": no template '" + a.dialog + "'");
        }
    }
    return problems;
}

bool AdSetup::Begin(const std::string& mode) {
    stage::PluginChannel* channel = stage::PluginChannel::TryGet();
    auto* simulator = channel ? channel->BackendAs<stage::PluginSimulator>() : nullptr;
    // A real plug-in (the phone's) answers for itself: the bridge is made whatever the mode.
    const bool realPlugin = channel && !simulator;
    // Without any channel realPlugin is false too, so "none" also ends here; another mode then
    // goes on to make the bridge without answers to load.
    if (mode == "none" && !realPlugin) return true;
    if (simulator) {
        stage::Json j;
        if (!stage::Resources::LoadJson(kResourcePath, j)) return false;
        if (!j.is_object() || !j.contains("modes") || !j["modes"].is_object() ||
            !j["modes"].contains(mode)) {
            stage::Log::Error("AdSetup: no ad mode '" + mode + "' in " +
                              stage::Resources::FilePath(kResourcePath));
            return false;
        }
        // Read as a table of its own, then laid over the stand-in's other answers.
        stage::PluginSimulator answers(stage::PluginSimulator::Table{});
        // A section that fails to load returns before the first SetAnswers, which leaves the
        // simulator's answers as they were.
        if (!answers.LoadTable({{"calls", j["modes"][mode]}},
                               stage::Resources::FilePath(kResourcePath) + ": modes." + mode))
            return false;
        for (const auto& [method, list] : answers.GetTable()) simulator->SetAnswers(method, list);
    }
    // A bridge that already exists is kept, so a second Begin swaps the answers without making
    // another one.
    if (!MyADManager::Instance()) {
        stage::GameObject* bridge = stage::Resources::Instantiate(kBridgeTemplate);
        if (!bridge) {
            stage::Log::Error("AdSetup: no bridge template '" + std::string(kBridgeTemplate) + "'");
            return false;
        }
        // The plug-in's messages go to the object of this name.
        bridge->SetName(AndroidPlugin::kReceiverName);
    }
    CurrentMode() = realPlugin ? std::string("plugin") : mode;
    stage::Log::Info("AdSetup: ads in mode '" + CurrentMode() + "'");
    // Comes last because the answers to this call are messages for the bridge, which must exist
    // under its receiver name by then.
    if (simulator) channel->Call(kAppStart);
    return true;
}

}  // namespace wl
