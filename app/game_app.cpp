#include "app/game_app.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/record.h"
#include "game/dress_up/catalogue_builder.h"
#include "game/localization/my_app_language.h"
#include "game/services/ad_setup.h"
#include "game/services/http_post_and_get.h"
#include "stage/audio/recipe_check.h"
#include "stage/core/content_validator.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/scene.h"
#include "stage/core/scene_author.h"
#include "stage/core/settings_store.h"
#include "stage/engine_modules.h"
#include "stage/input/desktop_events.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/net/http_client.h"
#include "stage/platform/application.h"
#include "stage/platform/frame_loop.h"
#include "stage/platform/paths.h"
#include "stage/platform/plugin_simulator.h"
#include "stage/platform/screen.h"
#include "stage/render/renderer.h"
#include "stage/skeleton/skeleton_data.h"
#include "stage/store/sqlite_settings_store.h"
#include "stage/ui/input_recorder.h"
#include "stage/ui/input_script.h"

namespace wl {

namespace {

constexpr float kAutoplayLimitSeconds = 900;
// The desktop id: the window's class, so that the desktop matches it with its entry.
constexpr const char* kAppId = WANDLIGHT_APP_ID;

// What reaches the terminal: warnings, errors and one line per scene; --verbose or
// WANDLIGHT_LOG=LEVEL more (all lines are kept either way).
void SetUpLog(bool verbose) {
    stage::LogLevel level = stage::LogLevel::Notice;
    const char* env = std::getenv("WANDLIGHT_LOG");
    if (env && *env && !stage::Log::ParseLevel(env, level))
        stage::Log::Warning(std::string("WANDLIGHT_LOG: unknown level '") + env +
                            "' (debug, info, notice, warning or error)");
    if (verbose) level = stage::LogLevel::Debug;
    stage::Log::SetEchoLevel(level);
}

// Input scripts are checked here: the content validator knows scenes, not input.
int ValidateScripts() {
    int problems = 0;
    std::error_code ec;
    // The iterator stays in this one folder and does not enter subfolders. Passing ec makes a
    // folder that can't be opened yield no entries instead of throwing.
    for (const auto& entry :
         std::filesystem::directory_iterator(stage::Paths::ContentDir() + "/autoplay", ec)) {
        if (entry.path().extension() != ".json") continue;
        stage::InputScript script;
        if (!stage::InputScript::Load(entry.path().string(), script)) ++problems;
    }
    return problems;
}

// Every skeleton in content/resources/Skeletons/, with its art; each problem is logged.
int ValidateSkeletons() {
    int problems = 0;
    std::error_code ec;
    const std::string dir = stage::Paths::ContentDir() + "/resources/Skeletons";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        stage::SkeletonRead read =
            stage::ReadSkeletonAsset("Skeletons/" + entry.path().stem().string());
        for (const auto& p : read.problems) stage::Log::Error(p);
        problems += int(read.problems.size());
    }
    return problems;
}

// Errors that `read` logs: readers of other kinds of content report through the log.
template <class F>
int ErrorsDuring(F read) {
    // The log's count keeps growing, so the difference is what belongs to this read: 3 before and
    // 5 after gives 2. This works only if `read` has logged everything by the time it returns.
    int before = stage::Log::ErrorCount();
    read();
    return stage::Log::ErrorCount() - before;
}

// Everything else the game reads at start-up: sound recipes, the build list, the plug-in
// simulator's table and its ad modes.
int ValidateStartupData(stage::Engine& engine) {
    const std::string sound = stage::Paths::ContentDir() + "/sound";
    int problems = stage::CheckRecipeFile(sound + "/groups.json", false) +
                   stage::CheckRecipeFile(sound + "/music.json", true);
    problems += ErrorsDuring([&] { engine.Scenes().LoadBuildList(); });
    problems += ErrorsDuring([] { stage::PluginSimulator simulator; });
    problems += AdSetup::CheckModes();
    return problems;
}

int Validate() {
    stage::Engine engine;
    stage::ModuleOptions modules;
    modules.audioOutput = stage::AudioOutput::Discard;  // recipes are checked below
    stage::InstallModules(engine, modules);
    stage::ValidationReport report = stage::ValidateContent(stage::Paths::ContentDir());
    int problems = report.problems + ValidateScripts() + ValidateStartupData(engine) +
                   ValidateSkeletons();
    std::printf("validate: %d files checked, %d problems, %d warnings\n", report.filesChecked,
                problems, report.warnings);
    return problems == 0 ? 0 : 1;
}

// "WIDTHxHEIGHT", each 1..8192, nothing before, between or after.
bool ParseSize(const std::string& text, int& w, int& h) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and accepts no plus sign, and a number too large for int comes
    // back as an error. For "1280x720" it stops at the 'x' with w = 1280, and the second call must
    // then end exactly at the end of the text, so "1280x720p" fails. w and h may already be
    // written when the result is false.
    auto [x, ec1] = std::from_chars(text.data(), end, w);
    if (ec1 != std::errc() || x == end || *x != 'x') return false;
    auto [last, ec2] = std::from_chars(x + 1, end, h);
    return ec2 == std::errc() && last == end && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

bool IsScriptFile(const std::string& path) {
    std::error_code ec;
    // The file must exist and be a regular file, so a folder named like a script is refused. The
    // ending is compared with case. With ec, a path that can't be examined gives false rather than
    // an exception.
    return path.ends_with(".json") && std::filesystem::is_regular_file(path, ec);
}

// The command line's values before anything starts; false with a message for the user.
bool CheckOptions(const AppOptions& options, std::string& error) {
    auto duration = [&](float v, const char* name, bool zeroOk) {
        if (std::isfinite(v) && (v > 0 || (zeroOk && v == 0))) return true;
        error = std::string(name) + " wants a finite number of seconds" +
                (zeroOk ? " (0 or more)" : " above 0");
        return false;
    };
    if (!duration(options.seconds, "--seconds", true) ||
        !duration(options.screenshotEvery, "--screenshot-every", false))
        return false;
    if (options.fullscreen && options.windowed) {
        error = "--fullscreen and --windowed: choose one";
        return false;
    }
    int w = 0, h = 0;
    if (!ParseSize(options.size, w, h)) {
        error = "--size wants WIDTHxHEIGHT with each from 1 to 8192, got '" + options.size + "'";
        return false;
    }
    if (!options.scene.empty() && !stage::Resources::IsPlainName(options.scene)) {
        error = "--scene wants the name of a scene in content/scenes, got '" + options.scene + "'";
        return false;
    }
    if (!options.autoplay.empty() && !stage::Resources::IsPlainName(options.autoplay) &&
        !IsScriptFile(options.autoplay)) {
        error = "--autoplay wants the name of a script in content/autoplay or a .json file, got '" +
                options.autoplay + "'";
        return false;
    }
    if (!options.promoUrl.empty() && !stage::HttpClient::IsHttpAddress(options.promoUrl)) {
        error = "--promo-url wants an http:// or https:// address, got '" + options.promoUrl + "'";
        return false;
    }
    if (!AdSetup::IsCommandLineMode(options.ads)) {
        error = "--ads wants none, fill, nofill or slow, got '" + options.ads + "'";
        return false;
    }
    if (!options.language.empty() && !MyAppLanguage::ParseCode(options.language)) {
        error = "--language wants zh or en, got '" + options.language + "'";
        return false;
    }
    return true;
}

// Runs one authoring method on a content file (see stage/core/scene_author.h).
int Author(const AppOptions& options) {
    stage::Engine engine;
    stage::AuthorRequest request{
        options.author[0],   options.author[1],    options.author[2],           options.author[3],
        options.authorForce, options.authorDryRun, options.authorOutsideContent};
    stage::AuthorReport report = stage::AuthorFile(request);
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    return report.ok ? 0 : 1;
}

// Fullscreen as the command line says, remembered for the next start; else as last time.
bool ChooseFullscreen(const AppOptions& options, stage::SettingsStore& store) {
    const char* key = stage::DesktopEvents::kFullscreenKey;
    if (options.fullscreen || options.windowed) store.SetInt(key, options.fullscreen ? 1 : 0);
    bool on = store.GetInt(key) == 1;
    stage::Log::Debug(on ? "Window: starts fullscreen" : "Window: starts windowed");
    return on;
}

// Every module once, then the renderer: a window, or offscreen when headless. Null when a
// window was wanted and none could be opened.
stage::Renderer* InstallModules(stage::Engine& engine, const AppOptions& options, int w, int h) {
    stage::Renderer* renderer = nullptr;
    if (!options.headless) {
        stage::WindowOptions window;
        window.width = w;
        window.height = h;
        window.fullscreen = ChooseFullscreen(options, engine.Store());
        window.className = kAppId;
        window.iconPath = stage::Paths::ShareDir() + "/../icons/hicolor/128x128/apps/" +
                          kAppId + ".png";
        // A recording replays at the size it started with.
        window.resizable = options.record.empty();
        renderer = stage::Renderer::CreateWindow(engine, window);
        if (!renderer) return nullptr;
    }
    stage::ModuleOptions modules;
    modules.desktopEvents = renderer != nullptr;
    // A headless run makes no sound: no device, no clips rendered.
    if (options.headless) modules.audioOutput = stage::AudioOutput::Discard;
    stage::InstallModules(engine, modules);
    if (!renderer) renderer = stage::Renderer::CreateOffscreen(engine, w, h);
    return renderer;
}

// What a run keeps from its start to its last frame (on the heap: in the browser the frames
// come after RunApp has given the page back).
struct Session {
    AppOptions options;
    bool headless = false;
    std::unique_ptr<stage::Engine> engine;
    stage::Renderer* renderer = nullptr;
    stage::ScriptRunner* runner = nullptr;
    stage::InputRecorder* recorder = nullptr;
    std::optional<FixedStepPacer> pacer;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    bool Finished() const {
        if (engine->QuitRequested()) return true;
        if (runner)
            return runner->GetState() != stage::ScriptRunner::State::Running ||
                   stage::Time::Now() > kAutoplayLimitSeconds;
        if (headless)
            return stage::Time::Now() >= (options.seconds > 0 ? options.seconds : 5.0f) - 1e-4f;
        return false;
    }

    // One frame: the fixed step headless, else the time since the last frame (a recording's
    // pacer sets the clock of a replay). False once the run is over.
    bool Frame() {
        if (Finished()) return false;
        if (headless) {
            engine->Step(engine->Options().fixedStep);
            return true;
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall must not jump the game ahead
        if (pacer) dt = pacer->Next();
        engine->Step(dt);
        return !(options.seconds > 0 && stage::Time::Now() >= options.seconds);
    }

    // The run's result; the engine goes with it (its screenshot writer finishes its files),
    // since in the browser nothing after the last frame would end it.
    int Finish() {
        int status = Result();
        engine.reset();
        return status;
    }

    int Result() {
        if (recorder) recorder->Finish();
        renderer->Shutdown();
        if (runner && engine->QuitRequested()) runner->OnQuit();
        if (!runner) return 0;
        if (runner->GetState() == stage::ScriptRunner::State::Failed) {
            std::fprintf(stderr, "%s\n", runner->Failure().c_str());
            return 1;
        }
        if (runner->GetState() == stage::ScriptRunner::State::Running) {
            std::fprintf(stderr, "autoplay: did not finish within %g s of game time\n",
                         double(kAutoplayLimitSeconds));
            return 1;
        }
        std::printf("autoplay: %s passed after %.3f s of game time\n", options.autoplay.c_str(),
                    double(stage::Time::Now()));
        return 0;
    }
};

}  // namespace

int RunApp(const AppOptions& options) {
    SetUpLog(options.verbose);
    if (std::error_code ec; !std::filesystem::is_directory(stage::Paths::ContentDir(), ec)) {
        std::fprintf(stderr,
                     "wandlight: no content at '%s'; run the installed game (cmake --install) "
                     "or set WANDLIGHT_CONTENT\n",
                     stage::Paths::ContentDir().c_str());
        return 2;
    }
    std::string error;
    if (!CheckOptions(options, error)) {
        std::fprintf(stderr, "wandlight: %s\n", error.c_str());
        return 2;
    }
    if (options.validate) return Validate();
    if (!options.author.empty()) return Author(options);
    if (!options.dataDir.empty()) stage::Paths::SetDataDir(options.dataDir);
    int width = 1280, height = 720;
    ParseSize(options.size, width, height);
    // Authoring needs no window.
    bool headless = options.headless || !options.dressCatalogue.empty();
    stage::Application::SetHeadless(headless);
    if (!options.record.empty() && !CheckRecordFile(options, error)) {
        std::fprintf(stderr, "wandlight: %s\n", error.c_str());
        return 2;
    }

    stage::InputScript script;
    bool autoplay = !options.autoplay.empty();
    if (autoplay && !stage::InputScript::Load(options.autoplay, script)) {
        std::fprintf(stderr, "wandlight: input script '%s' could not be read\n",
                     options.autoplay.c_str());
        return 2;
    }

    stage::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    TakeScriptStart(script.start, options, engineOptions, width, height);
    auto session = std::make_shared<Session>();
    session->options = options;
    session->headless = headless;
    session->engine = std::make_unique<stage::Engine>(engineOptions);
    stage::Engine& engine = *session->engine;
    // A recorded script brings the store it started with (kept in memory) and its language.
    if (!script.start.hasStore)
        engine.ReplaceStore(stage::OpenSettingsFile(stage::Paths::DataDir() + "/settings.db"));
    stage::ApplyScriptStart(script.start, engine);
    MyAppLanguage::SetRunLanguage(MyAppLanguage::ParseCode(options.language));
    HttpPostAndGet::SetBaseUrl(options.promoUrl);
    AppOptions install = options;
    install.headless = headless;
    stage::Renderer* renderer = InstallModules(engine, install, width, height);
    if (!renderer) {
        std::fprintf(stderr,
                     "wandlight: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY "
                     "are not set, or the display refused). Start it from the desktop, or use "
                     "--headless to run without a window.\n");
        return 1;
    }
    if (!options.screenshotDir.empty())
        renderer->SetScreenshotFolder(options.screenshotDir, options.screenshotEvery);

    if (!options.dressCatalogue.empty()) {
        if (!engine.Scenes().LoadScene(options.dressCatalogue)) return 2;
        engine.StepFrames(1);
        return DressUpSystemCreate::WriteAllCatalogues() == 0 ? 0 : 1;
    }

    stage::ScriptStart recordedStart;
    if (!options.record.empty()) recordedStart = stage::InputRecorder::CaptureStart();
    std::string scene = !options.scene.empty()  ? options.scene
                        : !script.scene.empty() ? script.scene
                                                : "Start";
    if (!engine.Scenes().LoadScene(scene) || engine.Scenes().ActiveScene()->Name() != scene) {
        std::fprintf(stderr, "wandlight: scene '%s' does not exist or failed to load\n",
                     scene.c_str());
        return 2;
    }
    if (!AdSetup::Begin(options.ads)) return 2;
    session->renderer = renderer;
    stage::ScriptRunner* runner = session->runner =
        autoplay ? &stage::ScriptRunner::Start(std::move(script)) : nullptr;
    Session* run = session.get();
    if (runner)
        runner->onScreenshot = [renderer, run](const std::string& label) {
            renderer->SaveLabelledScreenshot(label);
            if (run->recorder) run->recorder->NoteScreenshot(label);
        };
    if (!options.record.empty()) {
        stage::InputRecorder* recorder = session->recorder =
            stage::InputRecorder::Start(options.record, scene, std::move(recordedStart));
        if (!recorder) {
            std::fprintf(stderr, "wandlight: cannot write the recording '%s'\n",
                         options.record.c_str());
            return 2;
        }
        recorder->onScreenshot = [renderer](const std::string& label) {
            if (renderer) renderer->SaveLabelledScreenshot(label);
        };
    }
    if (session->recorder) session->pacer.emplace(engine.Options().fixedStep);
    // A replay's pacer keeps the pace itself.
    stage::FramePace pace = headless || session->pacer ? stage::FramePace::Fastest
                                                       : stage::FramePace::Display;
    session->last = std::chrono::steady_clock::now();
    return stage::RunFrameLoop(
        pace, [session] { return session->Frame(); }, [session] { return session->Finish(); });
}

}  // namespace wl
