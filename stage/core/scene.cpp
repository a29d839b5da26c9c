/*
 * Owns a scene's root objects: AddRoot takes ownership, TakeRoot gives it back, and roots still
 * held are destroyed with the scene.
 */
#include "stage/core/scene.h"

#include <algorithm>

#include "stage/core/game_object.h"

namespace stage {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Runs before the members are destroyed, so holders of the token see the scene dead while its
    // roots go.
    life_->alive = false;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->scene_ = this;
    object->parent_ = nullptr;
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || size_t(index) >= roots_.size())
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

}  // namespace stage
