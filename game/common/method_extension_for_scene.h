#pragma once
// Getting, adding and removing components on objects, and walking a hierarchy.
//
// The get-or-add forms enable what they return; a caller that wants the component disabled
// switches it off afterwards.
#include <functional>
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class MethodExtensionForComponent {
public:
    // The T on `component`'s object, added when missing; enabled when `enable` is set.
    template <class T>
    static T* GetOrAddComponent(const stage::Component* component, bool enable) {
        stage::GameObject* go = component ? component->GetGameObject() : nullptr;
        if (!go) return nullptr;
        T* t = go->GetOrAddComponent<T>();
        if (t && enable) t->SetEnabled(true);
        return t;
    }
};

class MethodExtensionForScene {
public:
    // The T on `go`, added when missing, always enabled. A missing object is logged as the
    // failure followed by "__type:" and the type's name.
    template <class T>
    static T* GetOrAddComponent(stage::GameObject* go) {
        T* t = go && go->IsAlive() ? go->GetOrAddComponent<T>() : nullptr;
        if (!t) {
            stage::Log::Error(std::string("GetOrAddComponent: no object") +
                              "__type:" + T::StaticType().name);
            return nullptr;
        }
        t->SetEnabled(true);
        return t;
    }
    template <class T>
    static T* GetOrAddComponent(stage::Transform* transform) {
        if (!transform || !transform->GetGameObject()) return nullptr;
        T* t = transform->GetGameObject()->template GetOrAddComponent<T>();
        if (t) t->SetEnabled(true);
        return t;
    }

    // Destroys the first T on `go` at once, if it has one.
    template <class T>
    static void RemoveComponentTry(stage::GameObject* go) {
        if (go) go->RemoveComponent<T>();
    }

    // Pre-order visit of `go` and everything below it. Each object's child count is read
    // once, after `f` ran on it and before its children are visited.
    static void walk(stage::GameObject* go, const std::function<void(stage::GameObject*)>& f);

    // Adds the component class of that registered name (game and engine classes share one
    // registry, names are unique). Unknown names are logged; null is returned.
    static stage::Component* AddComponentWithName(stage::GameObject* go,
                                                  const std::string& className);
    static stage::Component* AddComponentWithName(stage::Transform* transform,
                                                  const std::string& className);
    // The component of that class name on the object, else one added as above; enabled.
    static stage::Component* GetOrAddComponentWithName(stage::GameObject* go,
                                                       const std::string& className);
    static stage::Component* GetOrAddComponentWithName(stage::Transform* transform,
                                                       const std::string& className);
};

}  // namespace wl
