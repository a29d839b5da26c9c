#pragma once
// The app around the game: pause and resume, quit, opening an address, orientation, and
// where the platform keeps things.
#include <string>
#include <vector>

namespace stage {

// Broadcast on the engine's event bus when the app goes to the background (paused = true)
// and comes back (paused = false): window focus on desktop, app background on phones.
struct ApplicationPauseEvent {
    bool paused = false;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

namespace Application {
// True for runs without a window (headless, tests).
bool IsHeadless();
void SetHeadless(bool headless);
// Opens an address in the system's browser (xdg-open); logged and skipped when headless.
void OpenURL(const std::string& address);
// Addresses asked to be opened, in order (tests read them).
const std::vector<std::string>& OpenedURLs();
// Asks the engine to stop after this frame.
void Quit();
std::string PersistentDataPath();
std::string TemporaryCachePath();
// "zh", "en", ... from the environment.
std::string SystemLanguage();
ScreenOrientation Orientation();
// Broadcasts the pause notification (the platform layer calls this).
void NotifyPause(bool paused);
bool IsPaused();
}  // namespace Application

}  // namespace stage
