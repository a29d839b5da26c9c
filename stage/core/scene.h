#pragma once
// A scene owns its root objects.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/object.h"

namespace stage {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    std::vector<GameObject*> RootObjects() const;
    size_t RootCount() const { return roots_.size(); }
    // A dormant scene holds prototypes (loaded templates): its objects never run.
    bool Dormant() const { return dormant_; }
    // Reads dead once the scene is unloaded: what it owns is dropped then.
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

    // Engine internals: move root objects in and out (no hooks run here).
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Resources;
    friend void DontDestroyOnLoad(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool dormant_ = false;
    std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace stage
