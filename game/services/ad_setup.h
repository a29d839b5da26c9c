#pragma once
// How a run meets ads: the ad mode chosen at start (--ads), the desktop stand-in's answers
// for it and the ad bridge.
//
// Modes are the sections of the data asset "AdSimulator" (content/resources/AdSimulator.json):
// each lists, per plug-in call, what the desktop stand-in answers in that mode, in the table
// form of the plug-in simulator (stage/platform/plugin_simulator.h). The entry kAppStart holds
// what the plug-in sends unasked once the app has started (the app-open ad loading or not).
// "none" is a run without ads: no bridge is made, the ad calls do nothing and no item is
// locked behind a video.
#include <string>
#include <vector>

namespace wl {

class AdSetup {
public:
    static constexpr const char* kResourcePath = "AdSimulator";
    static constexpr const char* kAppStart = "(app start)";
    static constexpr const char* kBridgeTemplate = "Ads/MyADManager";

    // The modes the command line offers.
    static const std::vector<std::string>& CommandLineModes();
    static bool IsCommandLineMode(const std::string& mode);

    // Puts the mode's answers into the running engine's plug-in simulator (when the channel's
    // back end is one) and makes the bridge, kept across scenes. "none" does nothing over the
    // simulator; over a real plug-in the bridge is made in every mode (the mode is then
    // "plugin"). False (logged) for a mode the asset does not have, or a bridge that cannot
    // be made.
    static bool Begin(const std::string& mode);
    // Checks the asset: every mode the command line offers is there, each reads as a
    // simulator table, its calls are the plug-in's (or kAppStart) and its answers are the
    // plug-in's messages or stand-ins. Problems are logged as errors; returns their number.
    static int CheckModes();
    // The mode of this run ("none" until Begin made a bridge; "plugin" over a real plug-in).
    static const std::string& Mode();
};

}  // namespace wl
