#include "app/game_app.h"

#include <cstdio>

#include "stage/core/content_validator.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/platform/paths.h"

namespace wl {

namespace {
int Validate() {
    stage::Engine engine;
    stage::ValidationReport report = stage::ValidateContent(stage::Paths::ContentDir());
    std::printf("validate: %d files checked, %d problems\n", report.filesChecked, report.problems);
    return report.problems == 0 ? 0 : 1;
}
}  // namespace

int RunApp(const AppOptions& options) {
    if (options.validate) return Validate();
    if (!options.dataDir.empty()) stage::Paths::SetDataDir(options.dataDir);

    stage::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.storePath = stage::Paths::DataDir() + "/settings.db";
    stage::Engine engine(engineOptions);

    std::string scene = options.scene.empty() ? "Start" : options.scene;
    if (!engine.Scenes().LoadScene(scene) || engine.Scenes().ActiveScene()->Name() != scene) {
        std::fprintf(stderr, "wandlight: scene '%s' does not exist or failed to load\n", scene.c_str());
        return 2;
    }
    float seconds = options.seconds > 0 ? options.seconds : 5.0f;
    engine.StepSeconds(seconds);
    return 0;
}

}  // namespace wl
