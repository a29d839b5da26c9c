// Whole runs of the wandlight executable, each a fresh process: every input script played
// headless (game seconds per wall second), the same with screenshots, and the cold start to
// the first frame. Peak resident memory of each run is a counter.
//
// WANDLIGHT_BENCH_PEER names another build of the game (say, the main branch's): each
// iteration then runs it too, right after this one, and the counters add its figures and
// this build's ratios to it (wall time, first scene, peak memory), the median over the pairs.
// Each executable keeps its own cache folder, warmed by one untimed run before its first.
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

struct App {
    std::string path;
    std::string cache;  // XDG_CACHE_HOME of its runs
};

// The apps' cache folders, removed when the program ends.
struct CacheRoot {
    fs::path path = fs::temp_directory_path() / ("wl_bench_cache_" + std::to_string(::getpid()));
    ~CacheRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// This build (or WANDLIGHT_BENCH_APP), then the peer when WANDLIGHT_BENCH_PEER names one.
const std::vector<App>& Apps() {
    static const CacheRoot cacheRoot;
    static const std::vector<App> apps = [] {
        const fs::path& root = cacheRoot.path;
        std::vector<App> list;
        const char* app = std::getenv("WANDLIGHT_BENCH_APP");
        list.push_back({app && *app ? app : WANDLIGHT_APP_PATH, (root / "app").string()});
        if (const char* peer = std::getenv("WANDLIGHT_BENCH_PEER"); peer && *peer)
            list.push_back({peer, (root / "peer").string()});
        return list;
    }();
    return apps;
}

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double firstSceneSeconds = 0;  // start to the log line of the first scene built
    double gameSeconds = 0;        // from "... passed after N s of game time"
    double peakMb = 0;
};

// The environment of a run of `app`: this one's, with the app's own cache folder.
std::vector<std::string> EnvironmentOf(const App& app) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0) env.push_back(*e);
    env.push_back("XDG_CACHE_HOME=" + app.cache);
    return env;
}

// Runs `app` with `args`, reading its output through a pipe as it comes; no shell.
Run RunGame(const App& app, const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("wl_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> all = {app.path, "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = EnvironmentOf(app);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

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
    const bool spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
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

// Each iteration runs every app once, in the order of Apps(); the first use of an app is
// preceded by an untimed start that fills its cache folder.
bool RunAll(benchmark::State& state, const std::vector<std::string>& args,
            std::vector<std::vector<Run>>& runs, const char* failure) {
    static std::vector<bool> warmed;
    warmed.resize(Apps().size(), false);
    runs.resize(Apps().size());
    for (size_t i = 0; i < Apps().size(); ++i) {
        if (!warmed[i]) {
            RunGame(Apps()[i], {"--headless", "--seconds", "0.0167"});
            warmed[i] = true;
        }
        Run r = RunGame(Apps()[i], args);
        if (!r.ok) {
            state.SkipWithError((std::string(failure) + (i ? " (peer)" : "")).c_str());
            return false;
        }
        runs[i].push_back(r);
    }
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ReportOne(benchmark::State& state, const std::vector<Run>& runs, const std::string& prefix) {
    double wall = 0, game = 0, peak = 0, first = 0;
    for (const Run& r : runs) {
        wall += r.wallSeconds;
        game += r.gameSeconds;
        first += r.firstSceneSeconds;
        peak = std::max(peak, r.peakMb);
    }
    const double n = runs.empty() ? 1 : double(runs.size());
    state.counters[prefix + "wall_ms"] = wall / n * 1000;
    state.counters[prefix + "first_scene_ms"] = first / n * 1000;
    state.counters[prefix + "game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters[prefix + "game_s"] = game / n;
    state.counters[prefix + "peak_MB"] = peak;
}

// This build's figures; with a peer, its figures ("peer_...") and this build's ratios to it
// ("..._vs_peer", below 1: this build is faster or smaller), the median over the pairs.
void Report(benchmark::State& state, const std::vector<std::vector<Run>>& runs) {
    if (runs.empty()) return;
    ReportOne(state, runs[0], "");
    if (runs.size() < 2 || runs[1].size() != runs[0].size()) return;
    ReportOne(state, runs[1], "peer_");
    std::vector<double> wall, first, peak;
    for (size_t i = 0; i < runs[0].size(); ++i) {
        const Run &a = runs[0][i], &b = runs[1][i];
        if (b.wallSeconds > 0) wall.push_back(a.wallSeconds / b.wallSeconds);
        if (b.firstSceneSeconds > 0) first.push_back(a.firstSceneSeconds / b.firstSceneSeconds);
        if (b.peakMb > 0) peak.push_back(a.peakMb / b.peakMb);
    }
    state.counters["wall_vs_peer"] = Median(wall);
    state.counters["first_scene_vs_peer"] = Median(first);
    state.counters["peak_vs_peer"] = Median(peak);
}

// What a script needs from the command line besides itself.
std::vector<std::string> OptionsOf(const std::string& script) {
    if (script.rfind("ads_", 0) == 0) return {"--ads", "fill"};
    return {};
}

// One input script, with or without screenshots every 2 s of game time.
void Autoplay(benchmark::State& state, const std::string& script, bool screenshots) {
    const std::string shots =
        (fs::temp_directory_path() / ("wl_bench_shots_" + std::to_string(::getpid()))).string();
    std::vector<std::vector<Run>> runs;
    const std::string failure = "the " + script + " script failed";
    for (auto _ : state) {
        std::vector<std::string> args = {"--headless", "--autoplay", script};
        for (const std::string& option : OptionsOf(script)) args.push_back(option);
        if (screenshots) args.insert(args.end(), {"--screenshots", shots});
        const bool ok = RunAll(state, args, runs, failure.c_str());
        std::error_code ec;
        fs::remove_all(shots, ec);
        if (!ok) break;
    }
    Report(state, runs);
}

// Every script in content/autoplay but promo, which needs a promotion server.
const bool kRegistered = [] {
    std::vector<std::string> scripts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(WANDLIGHT_BENCH_CONTENT_DIR "/autoplay", ec))
        if (e.path().extension() == ".json" && e.path().stem() != "promo")
            scripts.push_back(e.path().stem().string());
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
    std::vector<std::vector<Run>> runs;
    for (auto _ : state)
        if (!RunAll(state, {"--headless", "--seconds", "0.0167"}, runs, "the game did not start"))
            break;
    Report(state, runs);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same, and the first frame drawn and saved as the exit screenshot (one PNG written).
void BM_ColdStartToFirstFrameSaved(benchmark::State& state) {
    const std::string shots =
        (fs::temp_directory_path() / ("wl_bench_first_" + std::to_string(::getpid()))).string();
    std::vector<std::vector<Run>> runs;
    for (auto _ : state)
        if (!RunAll(state,
                    {"--headless", "--seconds", "0.0167", "--screenshots", shots,
                     "--screenshot-every", "1000"},
                    runs, "the game did not start"))
            break;
    std::error_code ec;
    fs::remove_all(shots, ec);
    Report(state, runs);
}
BENCHMARK(BM_ColdStartToFirstFrameSaved)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
