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
    double firstSceneSeconds = 0;  // start to the log line of the first scene built
    double gameSeconds = 0;        // from "... passed after N s of game time"
    double peakMb = 0;
};

// Runs the game with `args`, reading its output through a pipe as it comes; no shell.
Run RunGame(const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("wl_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // WANDLIGHT_BENCH_APP runs another build of the game (a peer) instead of this one.
    const char* app = std::getenv("WANDLIGHT_BENCH_APP");
    std::vector<std::string> all = {app && *app ? app : WANDLIGHT_APP_PATH, "--data-dir",
                                    (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    Run run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string pending;
    char buf[4096];
    for (ssize_t n; spawned && (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            const std::string line = pending.substr(0, nl);
            if (run.firstSceneSeconds == 0 && line.find("Scene loaded:") != std::string::npos)
                run.firstSceneSeconds = seconds();
            if (size_t at = line.find("passed after "); at != std::string::npos)
                run.gameSeconds = std::atof(line.c_str() + at + 13);
        }
    }
    ::close(fds[0]);
    if (spawned) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMb = double(usage.ru_maxrss) / 1024.0;
        }
    }
    run.wallSeconds = seconds();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

void Report(benchmark::State& state, const std::vector<Run>& runs) {
    double wall = 0, game = 0, peak = 0, first = 0;
    for (const Run& r : runs) {
        wall += r.wallSeconds;
        game += r.gameSeconds;
        first += r.firstSceneSeconds;
        peak = std::max(peak, r.peakMb);
    }
    const double n = runs.empty() ? 1 : double(runs.size());
    state.counters["first_scene_ms"] = first / n * 1000;
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = game / n;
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
    for (const auto& e : fs::directory_iterator(WANDLIGHT_BENCH_CONTENT_DIR "/autoplay", ec))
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

// Start-up, loading Start and one frame, then exit. first_scene_ms is the start to the
// Start scene built (its first frame follows at once); the run's time includes the exit.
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
