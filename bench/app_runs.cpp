// Whole runs of the wandlight executable, each a fresh process: every input script played
// headless (game seconds per wall second), the same with screenshots, and the cold start to
// the first frame. Peak resident memory of each run is a counter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double gameSeconds = 0;  // from "... passed after N s of game time"
    double peakMb = 0;
};

// Runs the game with `args`, its output into a file; no shell.
Run RunGame(const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("wl_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out.txt").string();
    std::vector<std::string> all = {WANDLIGHT_APP_PATH, "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMb = double(usage.ru_maxrss) / 1024.0;
        }
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (std::FILE* f = std::fopen(out.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f)) {
            const char* at = std::strstr(line, "passed after ");
            if (at) run.gameSeconds = std::atof(at + 13);
        }
        std::fclose(f);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

void Report(benchmark::State& state, const std::vector<Run>& runs) {
    double wall = 0, game = 0, peak = 0;
    for (const Run& r : runs) {
        wall += r.wallSeconds;
        game += r.gameSeconds;
        peak = std::max(peak, r.peakMb);
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = runs.empty() ? 0 : game / double(runs.size());
    state.counters["peak_MB"] = peak;
}

// One input script, with or without screenshots every 2 s of game time.
void Autoplay(benchmark::State& state, const std::string& script, bool screenshots) {
    const std::string shots =
        (fs::temp_directory_path() / ("wl_bench_shots_" + std::to_string(::getpid()))).string();
    std::vector<Run> runs;
    for (auto _ : state) {
        std::vector<std::string> args = {"--headless", "--autoplay", script};
        if (screenshots) args.insert(args.end(), {"--screenshots", shots});
        Run r = RunGame(args);
        if (!r.ok) {
            state.SkipWithError(("the " + script + " script failed").c_str());
            break;
        }
        runs.push_back(r);
        std::error_code ec;
        fs::remove_all(shots, ec);
    }
    Report(state, runs);
}

// Every script in content/autoplay.
const bool kRegistered = [] {
    std::vector<std::string> scripts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(WANDLIGHT_CONTENT_DIR "/autoplay", ec))
        if (e.path().extension() == ".json") scripts.push_back(e.path().stem().string());
    std::sort(scripts.begin(), scripts.end());
    for (bool shots : {false, true})
        for (const auto& s : scripts)
            benchmark::RegisterBenchmark(
                ("BM_Autoplay/" + s + (shots ? "/screenshots" : "")).c_str(),
                [s, shots](benchmark::State& st) { Autoplay(st, s, shots); })
                ->Iterations(2)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

// Start-up, loading Start and one frame, then exit (the offscreen frame is drawn on demand,
// so this is the start to a frame ready to draw).
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    std::vector<Run> runs;
    for (auto _ : state) {
        Run r = RunGame({"--headless", "--seconds", "0.0167"});
        if (!r.ok) {
            state.SkipWithError("the game did not start");
            break;
        }
        runs.push_back(r);
    }
    Report(state, runs);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same, and the first frame drawn and saved as the exit screenshot (one PNG written).
void BM_ColdStartToFirstFrameSaved(benchmark::State& state) {
    const std::string shots =
        (fs::temp_directory_path() / ("wl_bench_first_" + std::to_string(::getpid()))).string();
    std::vector<Run> runs;
    for (auto _ : state) {
        Run r = RunGame({"--headless", "--seconds", "0.0167", "--screenshots", shots,
                         "--screenshot-every", "1000"});
        if (!r.ok) {
            state.SkipWithError("the game did not start");
            break;
        }
        runs.push_back(r);
    }
    std::error_code ec;
    fs::remove_all(shots, ec);
    Report(state, runs);
}
BENCHMARK(BM_ColdStartToFirstFrameSaved)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
