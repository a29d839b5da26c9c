#pragma once
// Sets up the engine with its modules and runs the game: a window, a headless run, an
// autoplay script or a content check.
#include <string>
#include <vector>

namespace wl {

struct AppOptions {
    bool headless = false;
    bool validate = false;
    // Writes the dress catalogues that the builders of this scene make, then exits.
    std::string dressCatalogue;
    std::string scene;
    float seconds = 0;
    std::string autoplay;
    std::string screenshotDir;
    float screenshotEvery = 2.0f;
    std::string dataDir;
    unsigned seed = 1;
    // "zh" or "en": this run's language, whatever the settings store holds.
    std::string language;
    // Scheme and host of the cross-promotion server ("" : none, only the kept lists show).
    std::string promoUrl;
    // How the desktop stand-in answers ad requests: none, fill, nofill or slow.
    std::string ads = "none";
    std::string size = "1280x720";
    // Given on the command line (else a recorded script's own are used).
    bool seedGiven = false, sizeGiven = false;
    std::string record;               // input script file to record the run into
    std::vector<std::string> author;  // file, object path, component, method
    bool authorForce = false;
    bool authorDryRun = false;
    bool authorOutsideContent = false;
    // Every log line on the terminal, not only warnings, errors and scene changes.
    bool verbose = false;
    // Start fullscreen or windowed and remember it; neither: as last time.
    bool fullscreen = false;
    bool windowed = false;
};

int RunApp(const AppOptions& options);

}  // namespace wl
