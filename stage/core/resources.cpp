#include "stage/core/resources.h"

#include <filesystem>
#include <vector>

#include "stage/core/content_paths.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/core/scene_builder.h"

namespace stage {

namespace {
std::vector<std::string>& ExtraRoots() {
    static std::vector<std::string> roots;
    return roots;
}
STAGE_RUN_STATE_RESET(ResourceRoots) {
    ExtraRoots().clear();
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

bool Resources::Exists(const std::string& path) {
    return std::filesystem::exists(FilePath(path));
}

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
    if (roots.size() > 1)
        Log::Warning("Resources: template '" + path + "' holds several objects; the first is used");
    GameObject* proto = roots.front().get();
    engine.Scenes().AddPrototype(path, std::move(roots.front()));
    return proto;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    GameObject* proto = Load(path);
    return proto ? stage::Instantiate(proto, parent) : nullptr;
}

}  // namespace stage

namespace stage {

GameObject* TemplateRef::Get() const {
    if (GameObject* o = object.Get()) return o;
    if (path.empty()) return nullptr;
    return Resources::Load(path);
}

bool FieldTraits<TemplateRef>::Read(const Json& j, TemplateRef& out, DataContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (j.is_string()) {
        out.path = j.get<std::string>();
        out.object = nullptr;
        if (!ctx.cloning && !Resources::Exists(out.path))
            ctx.Problem("no template at resource path '" + out.path + "'");
        return true;
    }
    if (j.is_object() && j.contains("path")) {  // written by a clone
        out.path = j["path"].is_string() ? j["path"].get<std::string>() : "";
        if (j.contains("object"))
            return FieldTraits<Ref<GameObject>>::Read(j["object"], out.object, ctx);
        return true;
    }
    if (j.is_object()) return FieldTraits<Ref<GameObject>>::Read(j, out.object, ctx);
    return false;
}

Json FieldTraits<TemplateRef>::Write(const TemplateRef& v, DataContext& ctx) {
    return Json{{"path", v.path}, {"object", FieldTraits<Ref<GameObject>>::Write(v.object, ctx)}};
}

}  // namespace stage
