#pragma once
// Copies of templates placed under a parent, destroying, and activating objects.
#include <string>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"

namespace wl {

class ObjectTools {
public:
    // A copy of the template under `parent` at local (0, 0, 0) with local scale 1, named as
    // the template (without "(Clone)").
    static stage::GameObject* CreateEntity(const stage::GameObject* original,
                                           stage::GameObject* parent);
    static stage::GameObject* CreateEntity(const stage::GameObject* original,
                                           stage::Transform* parent);
    // As above with the template at a resource path; logs "不存在的template" when there is none.
    static stage::GameObject* CreateEntity(const std::string& path, stage::GameObject* parent);
    static stage::GameObject* CreateEntity(const std::string& path, stage::Transform* parent);

    // Destroys the object (or the component's object) at the end of the frame, when set.
    static void Destroy(stage::GameObject* go);
    static void Destroy(stage::Component* component);
    // Destroys every element's object at once; every element must be set.
    template <class T>
    static void Destroy(const std::vector<T*>& components) {
        for (T* c : components)
            if (c && c->IsAlive()) stage::DestroyImmediate(c->GetGameObject());
    }

    // Changes the active state only when the object is set and its own state differs.
    static void SetActive(stage::GameObject* go, bool active);
    static void SetActive(stage::Component* component, bool active);
    // Activates the element at `index` and deactivates the others.
    static void SetActive(const std::vector<stage::GameObject*>& set, int index);
};

}  // namespace wl
