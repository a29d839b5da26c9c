#pragma once
// Build list, active scene, synchronous and asynchronous loads, kept objects.
//
// Scene files are content/scenes/<Name>.scene.json; the build list (names with their
// indexes) is content/scenes/build.json: {"scenes": ["Start", "Loading", ...]}.
// A load replaces the loaded scene. Loads requested during a frame happen at its end;
// outside a frame (tests, start-up) at once.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "stage/core/json_read.h"
#include "stage/core/scene.h"

namespace stage {
class GameObject;
}

namespace stage {

// Broadcast on the engine's event bus after a scene was replaced (its objects are gone).
struct SceneUnloaded {
    std::string name;
};

class AsyncOperation {
public:
    // 0..0.9 while loading; 0.9 while waiting for activation; 1 when done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // The scene does not exist or could not be read or built; done, nothing replaced.
    bool Failed() const { return failed_; }
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int step_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::shared_ptr<void> data_;  // parsed scene data
    std::function<bool()> prepared_;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Reads content/scenes/build.json (missing or broken: logged, empty list).
    void LoadBuildList();
    // The scene names of a build list {"scenes": [names]}; every bad entry is logged.
    static std::vector<std::string> ReadBuildList(const Json& j, const std::string& source);
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when not in the list
    std::string NameOfBuildIndex(int index) const;    // "" when out of range

    Scene* ActiveScene() const { return active_.get(); }
    Scene& KeptScene() { return *kept_; }
    // The active scene, then the kept objects.
    std::vector<Scene*> LoadedScenes() const;

    // Loads by name or index, replacing the active scene. False (logged) when the scene
    // does not exist; the current scene then stays.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads a scene from JSON text (tests): same rules as a file.
    bool LoadSceneFromJson(const std::string& name, const std::string& jsonText);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Loaded templates (a dormant scene: its objects never run).
    Scene& Prototypes() { return *prototypes_; }
    std::string PrototypePath(const GameObject* prototype) const;
    void AddPrototype(const std::string& path, std::unique_ptr<GameObject> prototype);

    // Problems found by the last load (each also logged).
    int LastLoadProblems() const { return lastProblems_; }
    // Called when a scene was replaced (after its objects are gone), with its name.
    std::function<void(const std::string&)> onSceneUnloaded;
    std::function<void(Scene&)> onSceneLoaded;
    // Called with a scene's data before it is built, to start work it will need (art decoded
    // on other threads); returns whether that work is done. An asynchronous load is not
    // ready to activate before it is; a synchronous one builds at once.
    std::function<std::function<bool()>(const nlohmann::json& scene)> onScenePrepare;

    // Engine hooks.
    void ProcessPending(bool inFrame);  // end of frame
    void AdvanceAsync();                // once per frame
    void DestroyAll();                  // engine shutdown

    static std::string ScenePath(const std::string& name);

private:
    bool Activate(const std::string& name, const std::shared_ptr<void>& data);
    bool Replace(const std::string& name, const std::string& file, const std::string& text);
    // The same with the scene's data already parsed (an asynchronous load parsed it).
    bool Replace(const std::string& name, const std::string& file, Json data);

    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> prototypes_;
    std::vector<std::pair<const GameObject*, std::string>> prototypePaths_;
    std::string pendingName_;
    std::string pendingJson_;
    bool pendingFromJson_ = false;
    bool hasPending_ = false;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int lastProblems_ = 0;
};

}  // namespace stage
