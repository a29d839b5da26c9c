/*
 * Finds the .json files under a content folder, parses each, and builds the objects of scenes and
 * templates to try them. A parse failure goes straight into the report and the walk moves on.
 * Otherwise each built file gets its own DataContext, which gathers what the builder and then the
 * per-type checks report before its counts and messages are merged.
 */
#include "stage/core/content_validator.h"

#include <algorithm>
#include <filesystem>

#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/scene_builder.h"
#include "stage/core/type_registry.h"

namespace fs = std::filesystem;

namespace stage {

namespace {
// The checks that component types registered (TypeInfo::validate), over a built tree.
void RunTypeChecks(const GameObject& o, DataContext& ctx) {
    for (Component* c : o.GetComponents<Component>()) {
        // Checks run from the most derived type up through its bases, with the field naming the
        // type whose check is running.
        for (const TypeInfo* t = &c->Type(); t; t = t->base) {
            if (!t->validate) continue;
            ctx.objectPath = o.Path();
            ctx.field = t->name;
            t->validate(*c, ctx);
        }
    }
    for (GameObject* child : o.Children()) RunTypeChecks(*child, ctx);
}

void CheckObjectsFile(const std::string& file, const Json& data, ValidationReport& report) {
    DataContext ctx;
    ctx.file = file;
    SceneBuilder builder(ctx);
    // Templates it includes load (once) on the way; their problems count here too.
    int before = Log::ErrorCount();
    auto roots = builder.Build(data);  // detached: nothing wakes, all goes when `roots` does
    for (const auto& root : roots) RunTypeChecks(*root, ctx);
    // Context problems are logged as errors too, so adding both counts would double them. With 2
    // context problems and 1 error logged by a template, the log grows by 3 and max(2, 3) gives 3.
    report.problems += std::max(ctx.ProblemCount(), Log::ErrorCount() - before);
    report.warnings += ctx.WarningCount();
    for (const auto& m : ctx.Problems()) report.messages.push_back(m);
}
}  // namespace

ValidationReport ValidateContent(const std::string& contentDir) {
    ValidationReport report;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) {
        report.problems++;
        report.messages.push_back(contentDir + ": " + ec.message());
        Log::Error(report.messages.back());
    }
    // Directory iteration order is unspecified; sorting keeps the report's order stable between
    // runs.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string file = path.string();
        ++report.filesChecked;
        Json data;
        std::string error;
        if (!SceneBuilder::ParseFile(file, data, error)) {
            report.problems++;
            report.messages.push_back(file + ": " + error);
            Log::Error(report.messages.back());
            continue;
        }
        // The suffix is 11 characters long, so the path must hold something before it.
        bool isScene = file.size() > 11 && file.ends_with(".scene.json");
        bool isTemplate = data.is_object() && data.contains("objects");
        if (isScene || isTemplate) CheckObjectsFile(file, data, report);
    }
    return report;
}

}  // namespace stage
