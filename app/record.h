#pragma once
// The app's side of recording and replaying a run (stage/ui/input_recorder.h): the record
// file's checks, a recorded script's start taken over where the command line is silent,
// and the window's clock while recording.
#include <chrono>
#include <string>

#include "app/game_app.h"
#include "stage/core/engine.h"
#include "stage/ui/input_script.h"

namespace wl {

// False with a message when --record FILE cannot be used: a folder, or the script that is
// being played.
bool CheckRecordFile(const AppOptions& options, std::string& error);

// The seed, size and clock a recorded script started with, unless the command line gave
// them.
void TakeScriptStart(const stage::ScriptStart& start, const AppOptions& options,
                     stage::EngineOptions& engine, int& width, int& height);

// The fixed-step clock at the pace of the wall clock: each call waits for the next frame's
// time and gives the fixed step. A frame that came late moves the schedule on instead of
// hurrying the ones after it (the game then runs slower than real time, never faster).
class FixedStepPacer {
public:
    explicit FixedStepPacer(float step) : step_(step) {}
    float Next();

private:
    using Clock = std::chrono::steady_clock;
    float step_;
    Clock::time_point next_ = Clock::now();
};

}  // namespace wl
