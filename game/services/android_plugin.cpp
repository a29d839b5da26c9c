/*
 * Lets the game call the native plug-in only through a fixed table of names. Both Call overloads
 * meet in Forward, which looks up the name, checks whether an argument is expected, and only then
 * connects to the engine's channel and sends. The message list describes the other direction and
 * is only looked up here; nothing in this code dispatches messages.
 */
#include "game/services/android_plugin.h"

#include <algorithm>

#include "stage/core/log.h"
#include "stage/platform/plugin_channel.h"

namespace wl {

const std::vector<AndroidPlugin::CallInfo>& AndroidPlugin::Calls() {
    // Built on first use and kept for the whole run, so the returned reference stays valid. A new
    // call needs an entry here with the right flag, or Forward refuses it.
    static const std::vector<CallInfo> calls{
        {"ShowBanner", false},
        {"HideBanner", false},
        {"showOpen", false},
        {"showOpenBack", false},
        {"ShowSplash", false},
        {"ShowAdmobInterstitial", false},
        {"ShowChartBoostInterstitial", false},
        {"IsRewardVideoReady", false},
        {"ShowRewardVideo", false},
        {"ShowNewGame", true},  // the store link of the game to open
        {"RateUs", false},
        {"ShowCommon", false},
        {"ShowExit", false},
    };
    return calls;
}

const std::vector<std::string>& AndroidPlugin::Messages() {
    // HideBanner is in both tables, so IsCall and IsMessage are both true for it.
    static const std::vector<std::string> messages{
        "onOpenSuccess", "onOpenFail",      "onOpenEnd",  "RewardSuccess", "RewardFinish",
        "RewardClose",   "getBannerHeight", "HideBanner", "CloseMusic",    "OpenMusic",
    };
    return messages;
}

bool AndroidPlugin::IsCall(std::string_view method) {
    const auto& calls = Calls();
    // Compares contents exactly, including case: "showOpen" matches, "ShowOpen" does not.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const CallInfo& c) { return method == c.name; });
}

bool AndroidPlugin::IsMessage(std::string_view method) {
    const auto& messages = Messages();
    return std::find(messages.begin(), messages.end(), method) != messages.end();
}

void AndroidPlugin::Call(const std::string& method) {
    // A null pointer stands for no argument, which keeps an empty string usable as a real one.
    Forward(method, nullptr);
}

void AndroidPlugin::Call(const std::string& method, const std::string& argument) {
    Forward(method, &argument);
}

stage::PluginChannel& AndroidPlugin::Connect() {
    stage::PluginChannel& channel = stage::PluginChannel::Get();
    // Set only when empty, so a receiver chosen earlier is kept and repeated calls change nothing.
    if (channel.Receiver().empty()) channel.SetReceiver(kReceiverName);
    return channel;
}

void AndroidPlugin::Forward(const std::string& method, const std::string* argument) {
    const auto& calls = Calls();
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&](const CallInfo& c) { return method == c.name; });
    if (it == calls.end()) {
        stage::Log::Warning("AndroidPlugin: '" + method + "' is not a plug-in call; not made");
        return;
    }
    // Refuses both mismatches: ShowNewGame without a link (true against false) and RateUs with an
    // argument (false against true).
    if (it->takesArgument != (argument != nullptr)) {
        stage::Log::Warning("AndroidPlugin: '" + method + "' takes " +
                            (it->takesArgument ? "one string argument" : "no argument") +
                            "; not made");
        return;
    }
    // Connected before sending, so the plug-in's replies already have a receiver.
    stage::PluginChannel& channel = Connect();
    if (argument)
        channel.Call(method, *argument);
    else
        channel.Call(method);
}

}  // namespace wl
