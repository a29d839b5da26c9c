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

STAGE_RUN_STATE_RESET(AdSetupMode) {
    CurrentMode() = "none";
}

const std::vector<std::string>& AdSetup::CommandLineModes() {
    static const std::vector<std::string> modes{"none", "fill", "nofill", "slow"};
    return modes;
}

bool AdSetup::IsCommandLineMode(const std::string& mode) {
    const auto& modes = CommandLineModes();
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

const std::string& AdSetup::Mode() {
    return CurrentMode();
}

bool AdSetup::Begin(const std::string& mode) {
    if (mode == "none") return true;
    stage::Json j;
    if (!stage::Resources::LoadJson(kResourcePath, j)) return false;
    if (!j.is_object() || !j.contains("modes") || !j["modes"].is_object() ||
        !j["modes"].contains(mode)) {
        stage::Log::Error("AdSetup: no ad mode '" + mode + "' in " +
                          stage::Resources::FilePath(kResourcePath));
        return false;
    }
    stage::PluginChannel* channel = stage::PluginChannel::TryGet();
    auto* simulator = channel ? channel->BackendAs<stage::PluginSimulator>() : nullptr;
    if (simulator) {
        // Read as a table of its own, then laid over the stand-in's other answers.
        stage::PluginSimulator answers(stage::PluginSimulator::Table{});
        if (!answers.LoadTable({{"calls", j["modes"][mode]}},
                               stage::Resources::FilePath(kResourcePath) + ": modes." + mode))
            return false;
        for (const auto& [method, list] : answers.GetTable()) simulator->SetAnswers(method, list);
    }
    if (!MyADManager::Instance()) {
        stage::GameObject* bridge = stage::Resources::Instantiate(kBridgeTemplate);
        if (!bridge) {
            stage::Log::Error("AdSetup: no bridge template '" + std::string(kBridgeTemplate) + "'");
            return false;
        }
        // The plug-in's messages go to the object of this name.
        bridge->SetName(AndroidPlugin::kReceiverName);
    }
    CurrentMode() = mode;
    stage::Log::Info("AdSetup: ads in mode '" + mode + "'");
    if (simulator) channel->Call(kAppStart);
    return true;
}

}  // namespace wl
