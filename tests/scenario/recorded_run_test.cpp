// A chapter played by its input script while recording, and the recording played in a new
// engine: the same scenes, the same frame in every frame, the same stored values; the
// recording of the replay is the recording itself. A recording cut short, as a kill leaves
// it, replays the run up to where it was cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "stage/core/memory_settings_store.h"
#include "stage/core/scene.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_recorder.h"
#include "stage/ui/input_script.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// What one run showed and kept.
struct RunLog {
    std::vector<uint64_t> frames;  // a hash of every frame drawn
    std::vector<std::string> scenes;
    std::map<std::string, SettingEntry> stored;
    bool passed = false;
    std::string failure;
};

uint64_t Hash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// A file of this test program's own in the temporary folder: suites of other checkouts may
// run at the same time on the same machine.
std::string TempFile(const std::string& name) {
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays `script` from its scene, drawing every frame at its size (320 x 180 when it names
// none), recording into `record` when given; `eachFrame` runs after every frame.
RunLog Play(InputScript script, const std::string& record = {},
            const std::function<void(int)>& eachFrame = {}) {
    EngineOptions options;
    options.seed = script.start.hasSeed ? script.start.seed : 1;
    if (script.start.fixedStep > 0) options.fixedStep = script.start.fixedStep;
    stage::testing::Harness h(options);
    h.AddOffscreenRenderer(script.start.width > 0 ? script.start.width : 320,
                           script.start.width > 0 ? script.start.height : 180);
    Renderer::Get()->SetDrawEveryFrame(true);
    ApplyScriptStart(script.start, h.GetEngine());
    ScriptStart start = InputRecorder::CaptureStart();
    RunLog log;
    if (!h.LoadScene(script.scene)) return log;
    ScriptRunner& runner = ScriptRunner::Start(script);
    InputRecorder* recorder =
        record.empty() ? nullptr : InputRecorder::Start(record, script.scene, start);
    for (int frame = 1; frame < 200 * 60 && runner.GetState() == ScriptRunner::State::Running;
         ++frame) {
        h.Frames(1);
        log.frames.push_back(Hash(Renderer::Get()->CaptureFrame()->Bytes()));
        const std::string& scene = h.GetEngine().Scenes().ActiveScene()->Name();
        if (log.scenes.empty() || log.scenes.back() != scene) log.scenes.push_back(scene);
        if (eachFrame) eachFrame(frame);
    }
    if (recorder) {
        EXPECT_TRUE(recorder->Finish());
    }
    log.passed = runner.GetState() == ScriptRunner::State::Passed;
    log.failure = runner.Failure();
    log.stored = dynamic_cast<MemorySettingsStore&>(h.GetEngine().Store()).Entries();
    return log;
}

InputScript Loaded(const std::string& nameOrPath) {
    InputScript s;
    EXPECT_TRUE(InputScript::Load(nameOrPath, s)) << nameOrPath;
    return s;
}

class RecordedRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedRunTest, TheReplayOfARecordingShowsAndStoresWhatTheRunDid) {
    const std::string name = GetParam();
    const std::string file = TempFile("recorded_" + name + ".json");
    RunLog played = Play(Loaded(name), file);
    ASSERT_TRUE(played.passed) << played.failure;

    const std::string again = file + ".again.json";
    RunLog replayed = Play(Loaded(file), again);
    ASSERT_TRUE(replayed.passed) << replayed.failure;
    EXPECT_EQ(replayed.scenes, played.scenes);
    EXPECT_FALSE(played.stored.empty());
    EXPECT_EQ(replayed.stored, played.stored);
    ASSERT_EQ(replayed.frames.size(), played.frames.size());
    for (size_t f = 0; f < played.frames.size(); ++f)
        ASSERT_EQ(replayed.frames[f], played.frames[f]) << "frame " << f + 1;
    EXPECT_EQ(ReadAll(again), ReadAll(file)) << "the recording of the replay";
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordedRunTest, ::testing::Values("chapter2", "spine"),
                         [](const auto& info) { return std::string(info.param); });

TEST(RecordedRunCutShort, ARecordingLeftByAKillReplaysTheRunUpToThere) {
    const std::string file = TempFile("recorded_cut.json");
    const std::string left = file + ".left.json";
    constexpr int kKilledAt = 1500;  // frames: in the chapter, in the middle of treatments
    RunLog played = Play(Loaded("chapter2"), file, [&](int frame) {
        if (frame == kKilledAt) std::filesystem::copy_file(file, left,
                                            std::filesystem::copy_options::overwrite_existing);
    });
    ASSERT_TRUE(played.passed) << played.failure;

    RunLog replayed = Play(Loaded(left));
    ASSERT_TRUE(replayed.passed) << replayed.failure;
    // Written at most half a second before the kill, running one second past that.
    EXPECT_GE(replayed.frames.size(), size_t(kKilledAt - 30 + 60));
    EXPECT_LE(replayed.frames.size(), size_t(kKilledAt + 60));
    EXPECT_EQ(replayed.scenes, (std::vector<std::string>{"Map", "Loading", "Level2"}));
    // The same up to the last write; after it the run had input the file never got.
    for (size_t f = 0; f < size_t(kKilledAt - 30); ++f)
        ASSERT_EQ(replayed.frames[f], played.frames[f]) << "frame " << f + 1;
}

}  // namespace
