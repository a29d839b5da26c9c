#include "stage/core/resources.h"

#include <filesystem>
#include <vector>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/scene_builder.h"
#include "stage/platform/paths.h"

namespace stage {

namespace {
std::vector<std::string>& ExtraRoots() {
    static std::vector<std::string> roots;
    return roots;
}
}  // namespace

void Resources::AddSearchRoot(const std::string& dir) {
    for (const auto& r : ExtraRoots())
        if (r == dir) return;
    ExtraRoots().push_back(dir);
}

std::string Resources::FilePath(const std::string& path) {
    std::string main = Paths::ContentDir() + "/resources/" + path + ".json";
    if (std::filesystem::exists(main)) return main;
    for (const auto& root : ExtraRoots()) {
        std::string f = root + "/resources/" + path + ".json";
        if (std::filesystem::exists(f)) return f;
    }
    return main;
}

bool Resources::Exists(const std::string& path) { return std::filesystem::exists(FilePath(path)); }

bool Resources::LoadJson(const std::string& path, Json& out) {
    std::string file = FilePath(path);
    std::string error;
    if (!std::filesystem::exists(file)) {
        Log::Error("Resources: no resource at '" + path + "' (" + file + ")");
        return false;
    }
    if (!SceneBuilder::ParseFile(file, out, error)) {
        Log::Error(file + ": " + error);
        return false;
    }
    return true;
}

GameObject* Resources::Load(const std::string& path) {
    Engine& engine = Engine::Current();
    Scene& store = engine.Scenes().Prototypes();
    for (GameObject* p : store.RootObjects())
        if (p->IsAlive() && engine.Scenes().PrototypePath(p) == path) return p;
    Json data;
    if (!LoadJson(path, data)) return nullptr;
    DataContext ctx;
    ctx.file = FilePath(path);
    SceneBuilder builder(ctx);
    auto roots = builder.Build(data);
    if (roots.empty()) {
        Log::Error("Resources: template '" + path + "' holds no object");
        return nullptr;
    }
    if (roots.size() > 1) Log::Warning("Resources: template '" + path + "' holds several objects; the first is used");
    GameObject* proto = roots.front().get();
    engine.Scenes().AddPrototype(path, std::move(roots.front()));
    return proto;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    GameObject* proto = Load(path);
    return proto ? stage::Instantiate(proto, parent) : nullptr;
}

}  // namespace stage
