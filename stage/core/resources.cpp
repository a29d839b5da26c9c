/*
 * Maps resource paths to JSON files and builds template files into prototypes that later calls
 * reuse. Load looks among the prototypes in the engine's prototype scene first; on a miss it reads
 * the JSON, builds it and hands the first root to that scene. A process-wide stack of the paths
 * being built, shared by nested loads, stops a template that includes itself. TemplateRef holds an
 * object or a path and goes through Load only when the object reads null.
 */
#include "stage/core/resources.h"

#include <algorithm>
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
// The roots outlive an Engine, so without this reset a new run would still search folders added by
// an earlier one.
STAGE_RUN_STATE_RESET(ResourceRoots) {
    ExtraRoots().clear();
}

std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> loading;
    return loading;
}

bool IsFile(const std::string& file) {
    std::error_code ec;
    // With an error code, a failed lookup returns false instead of throwing.
    return std::filesystem::exists(file, ec);
}
}  // namespace

const std::vector<std::string>& Resources::Loading() {
    return LoadingStack();
}

bool Resources::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be rejected as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool Resources::IsPlainPath(const std::string& path) {
    size_t start = 0;
    // Checks one part per turn: "Templates/Mark" tests "Templates", then "Mark". An empty path, a
    // doubled slash or a slash at either end yields an empty part and fails.
    while (true) {
        size_t end = path.find('/', start);
        std::string_view part = std::string_view(path).substr(
            start, end == std::string::npos ? std::string::npos : end - start);
        if (!IsPlainName(part)) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

void Resources::AddSearchRoot(const std::string& dir) {
    for (const auto& r : ExtraRoots())
        if (r == dir) return;
    ExtraRoots().push_back(dir);
}

std::string Resources::FilePath(const std::string& path) {
    std::string main = Paths::ContentDir() + "/resources/" + path + ".json";
    if (IsFile(main)) return main;
    for (const auto& root : ExtraRoots()) {
        std::string f = root + "/resources/" + path + ".json";
        if (IsFile(f)) return f;
    }
    // Nothing was found, so the main location is returned for error messages to name; callers must
    // still check that the file exists.
    return main;
}

bool Resources::Exists(const std::string& path) {
    return IsPlainPath(path) && IsFile(FilePath(path));
}

bool Resources::LoadJson(const std::string& path, Json& out) {
    if (!IsPlainPath(path)) {
        Log::Error("Resources: '" + path + "' is not a resource path");
        return false;
    }
    std::string file = FilePath(path);
    std::string error;
    if (!IsFile(file)) {
        Log::Error("Resources: no resource at '" + path + "' (" + file + ")");
        return false;
    }
    if (!ReadJsonFile(file, out, error)) {
        Log::Error(file + ": " + error);
        return false;
    }
    return true;
}

GameObject* Resources::Load(const std::string& path) {
    Engine& engine = Engine::Current();
    Scene& store = engine.Scenes().Prototypes();
    // A prototype joins this scene only after its build ends, so a template that includes itself
    // misses here and is caught by the stack below.
    for (GameObject* p : store.RootObjects())
        if (p->IsAlive() && engine.Scenes().PrototypePath(p) == path) return p;
    auto& loading = LoadingStack();
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        Log::Error("Resources: template '" + path + "' includes itself");
        return nullptr;
    }
    Json data;
    if (!LoadJson(path, data)) return nullptr;
    DataContext ctx;
    ctx.file = FilePath(path);
    SceneBuilder builder(ctx);
    loading.push_back(path);
    // Pops the path on every way out, including a throw from Build. A path left behind would make
    // the next Load report a false self-inclusion.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{loading};
    auto roots = builder.Build(data);
    if (roots.empty()) {
        Log::Error("Resources: template '" + path + "' holds no object");
        return nullptr;
    }
    if (roots.size() > 1)
        Log::Warning("Resources: template '" + path + "' holds several objects; the first is used");
    // Taken before the move, which leaves roots.front() null. The object keeps its address; any
    // further roots are destroyed on return.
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
    // A live object wins over the path; once it is destroyed it reads null and the path is tried.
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
        // A missing template is reported as a problem, but the path is kept and the read succeeds.
        if (!ctx.cloning && !Resources::Exists(out.path))
            ctx.Problem("no template at resource path '" + out.path + "'");
        return true;
    }
    if (!j.is_object()) return false;
    const Json* object = &j;
    if (j.contains("path")) {  // written by a clone
        out.path = j["path"].is_string() ? j["path"].get<std::string>() : "";
        if (!j.contains("object")) return true;
        object = &j["object"];
    }
    // Problems in the nested read should be located at the object member, so the locator is
    // narrowed for that call and then put back.
    DataContext::Locator outer = ctx.locator;
    ctx.locator = detail::MemberLocator(detail::LocatorOr(ctx, &out), &TemplateRef::object);
    bool ok = FieldTraits<Ref<GameObject>>::Read(*object, out.object, ctx);
    ctx.locator = std::move(outer);
    return ok;
}

Json FieldTraits<TemplateRef>::Write(const TemplateRef& v, DataContext& ctx) {
    return Json{{"path", v.path}, {"object", FieldTraits<Ref<GameObject>>::Write(v.object, ctx)}};
}

}  // namespace stage
