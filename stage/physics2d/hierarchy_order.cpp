/*
 * Builds a component's sort key by walking from its object up to the root, and caches it, so a key
 * goes stale if the hierarchy changes while the same HierarchyOrder is still in use.
 */
#include "stage/physics2d/hierarchy_order.h"

#include <algorithm>
#include <climits>

#include "stage/core/game_object.h"

namespace stage::physics2d {

void HierarchyOrder::LoadRoots() {
    rootsLoaded_ = true;
    std::vector<GameObject*> roots = AllRootObjects();
    for (size_t i = 0; i < roots.size(); ++i) roots_[roots[i]] = int(i);
}

const HierarchyKey& HierarchyOrder::KeyOf(const Component* c) {
    auto found = keys_.find(c);
    if (found != keys_.end()) return found->second;
    if (!rootsLoaded_) LoadRoots();
    HierarchyKey key;
    GameObject* o = c->GetGameObject();
    for (GameObject* g = o; g; g = g->Parent()) {
        if (g->Parent()) {
            key.path.push_back(g->SiblingIndex());
        } else {
            auto root = roots_.find(g);
            // An object with no parent that is missing from the root list sorts after every listed
            // root.
            key.path.push_back(root == roots_.end() ? INT_MAX : root->second);
        }
    }
    std::reverse(key.path.begin(), key.path.end());
    if (o) {
        const auto& list = o->Components();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) key.component = int(i);
    }
    return keys_.emplace(c, std::move(key)).first->second;
}

}  // namespace stage::physics2d
