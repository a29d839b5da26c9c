/*
 * Answers the game's requests to its surroundings from a few file-level variables and thin calls
 * into Paths, Screen, the browser launcher and the current engine. An address to open is recorded
 * first, then checked, then launched unless the run is headless. Pausing and quitting reach the
 * engine only when one is current; without it the pause flag still changes and a quit is just
 * logged.
 */
#include "stage/platform/application.h"

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/platform/browser_launch.h"
#include "stage/platform/paths.h"
#include "stage/platform/screen.h"
#include "stage/platform/system_language.h"

namespace stage::Application {
namespace {
bool g_headless = true;
bool g_paused = false;
std::vector<std::string> g_opened;

// Whether there is a display is the process's; pausing and opened addresses are the run's.
STAGE_RUN_STATE_RESET(ApplicationState) {
    g_paused = false;
    g_opened.clear();
}

bool SafeAddress(const std::string& a) {
    // Only web and store addresses are handed to the system; never anything that could be
    // read as an option or a local file.
    return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0 ||
           a.rfind("market://", 0) == 0;
}
}  // namespace

bool IsHeadless() {
    return g_headless;
}
void SetHeadless(bool headless) {
    g_headless = headless;
}

void OpenURL(const std::string& address) {
    // Recorded before the checks, so refused and headless addresses show up in OpenedURLs() too.
    g_opened.push_back(address);
    if (!SafeAddress(address)) {
        Log::Warning("OpenURL: refused '" + address + "' (not a web or store address)");
        return;
    }
    if (g_headless) {
        Log::Info("OpenURL: " + address + " (headless: not opened)");
        return;
    }
    Log::Info("OpenURL: " + address);
    LaunchBrowser(address);
}

const std::vector<std::string>& OpenedURLs() {
    return g_opened;
}

void Quit() {
    Log::Info("Application: quit requested");
    if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}

std::string PersistentDataPath() {
    return Paths::DataDir();
}
std::string TemporaryCachePath() {
    return Paths::CacheDir();
}
std::string SystemLanguage() {
    // The qualifier matters: unqualified, the name would find this very function and recurse
    // without end.
    return stage::SystemLanguage();
}

ScreenOrientation Orientation() {
    // A square output counts as landscape.
    return Screen::Width() >= Screen::Height() ? ScreenOrientation::LandscapeLeft
                                               : ScreenOrientation::Portrait;
}

void NotifyPause(bool paused) {
    if (paused == g_paused) return;
    // Set before the broadcast, so a handler that asks IsPaused() already gets the new state.
    g_paused = paused;
    Log::Info(paused ? "Application: paused" : "Application: resumed");
    if (Engine* e = Engine::TryCurrent()) {
        ApplicationPauseEvent ev{paused};
        e->Bus().Broadcast(ev);
    }
}

bool IsPaused() {
    return g_paused;
}

}  // namespace stage::Application
