// `wandlight --record`: a window run (SDL's dummy video, on the paced fixed-step clock)
// killed in the middle leaves a script that replays headless up to there and agrees with a
// whole recording of the same play; the command line refuses a record file it must not
// write.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "stage/ui/input_script.h"

namespace {

namespace fs = std::filesystem;

const std::string kEnv = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ";

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome Execute(const std::string& args, const std::string& env = {}) {
    Outcome run;
    FILE* pipe = popen((kEnv + env + " '" WANDLIGHT_APP "' " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path Fresh(const std::string& name) {
    // Per process: suites of other checkouts may run at the same time on the same machine.
    fs::path dir = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Steps(const fs::path& file) {
    stage::InputScript script;
    EXPECT_TRUE(stage::InputScript::Load(file.string(), script)) << file;
    std::vector<std::string> steps;
    for (const auto& s : script.steps) steps.push_back(s.Describe());
    return steps;
}

// Steps of a recording as it stands on disk; 0 while there is none yet.
size_t StepsSoFar(const fs::path& file) {
    stage::InputScript script;
    if (!fs::exists(file) || !stage::InputScript::Load(file.string(), script)) return 0;
    return script.steps.size();
}

// Starts the game in a (dummy) window recording `args` into `file`; once the line `line`
// was logged and the file holds at least `steps` steps (however slow the machine), kills
// it. True when it was killed by that signal.
bool RecordAndKill(const std::string& args, const std::string& line, const fs::path& file,
                   size_t steps) {
    int out[2];
    if (pipe(out) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        std::string command = kEnv + "exec '" WANDLIGHT_APP "' " + args;
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buffer[4096];
    ssize_t n;
    while (seen.find(line) == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, size_t(n));
    // Keep draining the log so the game never blocks on a full pipe while it is watched.
    fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (StepsSoFar(file) < steps && std::chrono::steady_clock::now() < deadline &&
           waitpid(pid, nullptr, WNOHANG) == 0) {
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(RecordCommand, AKilledWindowRecordingReplaysHeadlessUpToWhereItStopped) {
    fs::path dir = Fresh("record_kill");
    const fs::path killed = dir / "killed.json", whole = dir / "whole.json";
    ASSERT_TRUE(RecordAndKill("--autoplay chapter2 --size 320x180 --data-dir '" +
                                  (dir / "a").string() + "' --record '" + killed.string() + "'",
                              "Scene loaded: Level2", killed, 14))
        << "the run ended before it was killed";
    ASSERT_TRUE(fs::exists(killed));

    Outcome replay = Execute("--headless --autoplay '" + killed.string() + "'");
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_NE(replay.output.find("Scene loaded: Level2"), std::string::npos) << replay.output;

    // The same play recorded whole, headless: the killed script is its beginning, up to
    // the steps the kill cut.
    Outcome full = Execute("--headless --autoplay chapter2 --size 320x180 --data-dir '" +
                           (dir / "b").string() + "' --record '" + whole.string() + "'");
    ASSERT_EQ(full.code, 0) << full.output;
    std::vector<std::string> cut = Steps(killed), all = Steps(whole);
    ASSERT_GT(cut.size(), 10u);
    ASSERT_LT(cut.size(), all.size());
    for (size_t i = 0; i + 3 < cut.size(); ++i) EXPECT_EQ(cut[i], all[i]) << "step " << i + 1;
}

// The PNGs of a folder, by name.
std::map<std::string, std::string> Pictures(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::stringstream bytes;
        bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
        out[e.path().filename().string()] = bytes.str();
    }
    return out;
}

TEST(RecordCommand, AReplaySpeaksTheLanguageItsRecordingDid) {
    fs::path dir = Fresh("record_language");
    const std::string shots = " --screenshot-every 1 --size 320x180 --screenshots ";
    const fs::path file = dir / "english.json";
    ASSERT_EQ(Execute("--headless --autoplay exit_dialog --data-dir '" + (dir / "a").string() +
                          "' --record '" + file.string() + "'" + shots + "'" +
                          (dir / "recorded").string() + "'",
                      "LC_ALL=en_US.UTF-8")
                  .code,
              0);
    ASSERT_EQ(Execute("--headless --autoplay '" + file.string() + "'" + shots + "'" +
                          (dir / "replayed").string() + "'",
                      "LC_ALL=zh_CN.UTF-8")
                  .code,
              0);
    ASSERT_EQ(Execute("--headless --autoplay exit_dialog --data-dir '" + (dir / "b").string() +
                          "'" + shots + "'" + (dir / "chinese").string() + "'",
                      "LC_ALL=zh_CN.UTF-8")
                  .code,
              0);
    auto recorded = Pictures(dir / "recorded");
    ASSERT_GE(recorded.size(), 5u);
    EXPECT_TRUE(recorded == Pictures(dir / "replayed")) << "the replay's pictures differ";
    EXPECT_FALSE(recorded == Pictures(dir / "chinese")) << "the language shows in the pictures";
}

// A run that ended in a fault (here its script failed) is recorded up to the fault, and the
// replay runs the same frames.
TEST(RecordCommand, ARunThatEndedInAFaultReplaysToTheFault) {
    fs::path dir = Fresh("record_fault");
    const fs::path script = dir / "fails.json", file = dir / "fault.json";
    std::ofstream(script) << R"({"scene": "Map", "steps": [{"wait": 0.5},
        {"drag": {"from": [640, 200], "by": [0, 400], "seconds": 0.5}},
        {"waitLog": "a line nobody writes", "timeout": 1}]})";
    Outcome failed = Execute("--headless --autoplay '" + script.string() + "' --data-dir '" +
                             (dir / "a").string() + "' --record '" + file.string() + "'");
    ASSERT_EQ(failed.code, 1) << failed.output;
    Outcome replay =
        Execute("--headless --autoplay '" + file.string() + "' --record '" +
                (dir / "again.json").string() + "'");
    ASSERT_EQ(replay.code, 0) << replay.output;
    auto frames = [](const std::string& log) {
        size_t end = log.find(" frames written to");
        if (end == std::string::npos) return std::string();
        size_t at = log.rfind("recording: ", end);
        return log.substr(at, end - at);
    };
    EXPECT_FALSE(frames(failed.output).empty());
    EXPECT_EQ(frames(replay.output), frames(failed.output));
    EXPECT_EQ(Steps(dir / "again.json"), Steps(file));
}

TEST(RecordCommand, ARecordFileThatCannotBeUsedIsAUsageError) {
    fs::path dir = Fresh("record_refused");
    const fs::path script = dir / "mine.json";
    const std::string text = R"({"steps": [{"wait": 0.1}]})";
    std::ofstream(script) << text;
    Outcome over = Execute("--headless --autoplay '" + script.string() + "' --record '" +
                           script.string() + "'");
    EXPECT_EQ(over.code, 2) << over.output;
    EXPECT_NE(over.output.find("would write over the script it plays"), std::string::npos);
    std::stringstream kept;
    kept << std::ifstream(script).rdbuf();
    EXPECT_EQ(kept.str(), text);

    Outcome folder = Execute("--headless --seconds 0.1 --record '" + dir.string() + "'");
    EXPECT_EQ(folder.code, 2) << folder.output;
    Outcome nowhere = Execute("--headless --seconds 0.1 --record '" +
                              (dir / "no" / "such" / "folder.json").string() + "'");
    EXPECT_EQ(nowhere.code, 2) << nowhere.output;
}

}  // namespace
