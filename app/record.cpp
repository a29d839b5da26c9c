/*
 * Prepares and paces recorded or replayed runs. RunApp calls the file check and the start merge
 * once each, before it builds the engine. The pacer then holds back each frame of a recording.
 */
#include "app/record.h"

#include <filesystem>
#include <thread>

namespace wl {

bool CheckRecordFile(const AppOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = options.record;
    if (fs::is_directory(file, ec)) {
        error = "--record wants a file, got the folder '" + options.record + "'";
        return false;
    }
    // Compares the files themselves, so two spellings of one path still match.
    if (!options.autoplay.empty() && fs::exists(file, ec) &&
        fs::equivalent(file, options.autoplay, ec)) {
        error = "--record would write over the script it plays, '" + options.autoplay + "'";
        return false;
    }
    return true;
}

void TakeScriptStart(const stage::ScriptStart& start, const AppOptions& options,
                     stage::EngineOptions& engine, int& width, int& height) {
    if (start.hasSeed && !options.seedGiven) engine.seed = start.seed;
    // Width alone decides for both dimensions.
    if (start.width > 0 && !options.sizeGiven) {
        width = start.width;
        height = start.height;
    }
    if (start.fixedStep > 0) engine.fixedStep = start.fixedStep;
}

float FixedStepPacer::Next() {
    const auto now = Clock::now();
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(step_));
    // With a 0.02 s step and a frame due at 1.00, a call at 0.99 sleeps and the next is due at
    // 1.02; a call at 1.03 returns at once and moves that to 1.05.
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        next_ += step;
    } else {
        next_ = now + step;
    }
    return step_;
}

}  // namespace wl
