/*
 * Keeps three scenes (the active one, one for kept objects, a dormant one for prototypes) and
 * swaps the active one on request. LoadScene and LoadSceneFromJson note a single pending request,
 * carried out at once outside a frame and otherwise left for a later ProcessPending.
 * LoadSceneAsync queues an operation that AdvanceAsync moves on by one step per call;
 * ProcessPending activates it once it is ready and allowed. Both ways end in Replace, which
 * destroys the old scene before it builds the new one.
 */
#include "stage/core/scene_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stage/core/content_paths.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/scene_builder.h"

namespace stage {

namespace {
// A scene name names a file of content/scenes, never a path out of it.
bool SceneFileExists(const std::string& name, const std::string& file) {
    std::error_code ec;
    return Resources::IsPlainName(name) && std::filesystem::is_regular_file(file, ec);
}

// LoadSceneAsync stores one in an operation's data_, and AdvanceAsync and ProcessPending cast it
// back without a check, so a queued operation must hold nothing else there.
struct ParsedScene {
    std::string file;
    std::string text;
    Json data;
    bool parsed = false;
};
}  // namespace

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      prototypes_(std::make_unique<Scene>("Prototypes", -1)) {
    prototypes_->dormant_ = true;
}

SceneManager::~SceneManager() = default;

std::string SceneManager::ScenePath(const std::string& name) {
    return Paths::ContentDir() + "/scenes/" + name + ".scene.json";
}

void SceneManager::LoadBuildList() {
    std::string file = Paths::ContentDir() + "/scenes/build.json";
    // Cleared first, so a missing or unreadable list leaves no scene with an index; a missing file
    // is no error.
    buildList_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    Json j;
    std::string error;
    if (!ReadJsonFile(file, j, error)) {
        Log::Error(file + ": " + error);
        return;
    }
    buildList_ = ReadBuildList(j, file);
}

std::vector<std::string> SceneManager::ReadBuildList(const Json& j, const std::string& source) {
    std::vector<std::string> names;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error(source + ": expected {\"scenes\": [names]}");
        return names;
    }
    // A bad entry is skipped, which moves later names down: in ["A", 5, "B"], B gets index 1.
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& n = j["scenes"][i];
        if (n.is_string() && Resources::IsPlainName(n.get<std::string>()))
            names.push_back(n.get<std::string>());
        else
            Log::Error(source + ": scenes[" + std::to_string(i) + "]: expected a scene name");
    }
    return names;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
    return index >= 0 && size_t(index) < buildList_.size() ? buildList_[size_t(index)]
                                                           : std::string();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    return {active_.get(), kept_.get()};
}

std::string SceneManager::PrototypePath(const GameObject* prototype) const {
    for (const auto& [p, path] : prototypePaths_)
        if (p == prototype) return path;
    return {};
}

void SceneManager::AddPrototype(const std::string& path, std::unique_ptr<GameObject> prototype) {
    // The address must be taken before the move below, which leaves `prototype` null.
    prototypePaths_.push_back({prototype.get(), path});
    prototypes_->AddRoot(std::move(prototype));
}

// True means the request was accepted, not that the scene loaded: a file that does not parse is
// only logged. There is one pending slot, so a second call in the same frame replaces the first.
bool SceneManager::LoadScene(const std::string& name) {
    std::string file = ScenePath(name);
    if (!SceneFileExists(name, file)) {
        Log::Error("LoadScene: no scene '" + name + "' (" + file + ")");
        return false;
    }
    pendingName_ = name;
    pendingFromJson_ = false;
    hasPending_ = true;
    Engine* e = Engine::TryCurrent();
    if (!e || !e->InFrame()) ProcessPending(false);
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(name);
}

bool SceneManager::LoadSceneFromJson(const std::string& name, const std::string& jsonText) {
    pendingName_ = name;
    pendingJson_ = jsonText;
    pendingFromJson_ = true;
    hasPending_ = true;
    Engine* e = Engine::TryCurrent();
    if (!e || !e->InFrame()) ProcessPending(false);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    auto parsed = std::make_shared<ParsedScene>();
    parsed->file = ScenePath(name);
    op->data_ = parsed;
    if (!SceneFileExists(name, parsed->file)) {
        Log::Error("LoadSceneAsync: no scene '" + name + "' (" + parsed->file + ")");
        // Finished from the start and not queued, so a caller polling the operation does not wait
        // forever.
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        op->failed_ = op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    return LoadSceneAsync(name);
}

void SceneManager::AdvanceAsync() {
    // One step per frame: read the file, parse it, wait for its preparation, then wait for
    // activation.
    for (auto& op : async_) {
        auto* parsed = static_cast<ParsedScene*>(op->data_.get());
        // The steps run 0, 1, 3, 2, with progress 0.45, 0.6 and 0.9 after the first three. A text
        // that fails to parse goes the same way, because ProcessPending is where the operation is
        // marked failed.
        if (op->step_ == 0) {
            std::ifstream in(parsed->file, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            parsed->text = ss.str();
            op->progress_ = 0.45f;
            op->step_ = 1;
        } else if (op->step_ == 1) {
            std::string error;
            parsed->parsed = ParseJson(parsed->text, parsed->data, error);
            std::string().swap(parsed->text);  // the data is what activation builds from
            if (!parsed->parsed) Log::Error(parsed->file + ": " + error);
            if (parsed->parsed && onScenePrepare) op->prepared_ = onScenePrepare(parsed->data);
            op->progress_ = 0.6f;
            op->step_ = 3;
        } else if (op->step_ == 3 && (!op->prepared_ || op->prepared_())) {
            // An operation without a prepared_ function counts as ready; otherwise it is asked
            // once per call until it says true.
            op->progress_ = 0.9f;
            op->step_ = 2;
        }
    }
}

void SceneManager::ProcessPending(bool) {
    // Async loads that may activate now, in the order they were started.
    for (size_t i = 0; i < async_.size();) {
        auto op = async_[i];
        if (op->step_ == 2 && op->allowSceneActivation) {
            // Taken out before Replace, whose hooks may start further async loads and change the
            // list; `op` is a shared copy and stays valid. The index is not advanced, as the next
            // entry has moved to i.
            async_.erase(async_.begin() + long(i));
            auto* parsed = static_cast<ParsedScene*>(op->data_.get());
            bool ok = parsed->parsed && Replace(op->name_, parsed->file, std::move(parsed->data));
            op->failed_ = !ok;
            op->progress_ = 1;
            op->done_ = true;
            continue;
        }
        ++i;
    }
    if (!hasPending_) return;
    // Cleared before Replace, because a hook run there may call LoadScene and set it again.
    hasPending_ = false;
    std::string name = pendingName_;
    if (pendingFromJson_) {
        Replace(name, "(json " + name + ")", pendingJson_);
        pendingJson_.clear();
        return;
    }
    std::string file = ScenePath(name);
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Replace(name, file, ss.str());
}

bool SceneManager::Replace(const std::string& name, const std::string& file,
                           const std::string& text) {
    Json data;
    std::string error;
    // Text that does not parse is turned down before anything is destroyed, so the current scene
    // stays.
    if (!ParseJson(text, data, error)) {
        Log::Error(file + ": " + error);
        return false;
    }
    return Replace(name, file, std::move(data));
}

bool SceneManager::Replace(const std::string& name, const std::string& file, Json data) {
    // What the callback returns is dropped here, so this path does not wait for the preparation.
    if (onScenePrepare) onScenePrepare(data);
    Engine& engine = Engine::Current();
    // The old scene goes first, wholly (its OnDestroy hooks run).
    for (GameObject* r : active_->RootObjects()) engine.Objects().DestroyNow(r);
    std::string unloaded = active_->Name();
    active_ = std::make_unique<Scene>(name, BuildIndexOf(name));
    // The callback already finds the new, still empty scene as the active one.
    if (onSceneUnloaded) onSceneUnloaded(unloaded);

    DataContext ctx;
    ctx.file = file;
    SceneBuilder builder(ctx);
    auto roots = builder.Build(data);
    lastProblems_ = ctx.ProblemCount();
    std::vector<GameObject*> raw;
    for (auto& r : roots) {
        raw.push_back(r.get());
        active_->AddRoot(std::move(r));
    }
    // Refresh waits until all roots are in the scene, so hooks of the first root can already find
    // the last. `raw` is needed because the owning pointers were moved away.
    for (GameObject* r : raw) engine.Objects().Refresh(*r);
    Log::Notice("Scene loaded: " + name);
    if (onSceneLoaded) onSceneLoaded(*active_);
    return true;
}

void SceneManager::DestroyAll() {
    Engine* e = Engine::TryCurrent();
    // Without a running engine nothing is destroyed here and the objects stay with their scenes.
    for (Scene* s : {active_.get(), kept_.get(), prototypes_.get()})
        for (GameObject* r : s->RootObjects())
            if (e) e->Objects().DestroyNow(r);
    async_.clear();
    // The entries are raw pointers and must not outlive the prototypes.
    prototypePaths_.clear();
}

}  // namespace stage
