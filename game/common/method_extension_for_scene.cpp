/*
 * Visits object trees and adds components by class name. The Transform overloads turn a null
 * transform into a null object and pass it on, so the GameObject overloads hold the one null
 * check, and null comes back.
 */
#include "game/common/method_extension_for_scene.h"

namespace wl {

void MethodExtensionForScene::walk(stage::GameObject* go,
                                   const std::function<void(stage::GameObject*)>& f) {
    if (!go) return;
    f(go);
    size_t count = go->ChildCount();
    // The count is fixed, but f may remove children during the walk, so an index can run past the
    // end; the null test covers that.
    for (size_t i = 0; i < count; ++i)
        if (stage::GameObject* child = go->Child(i)) walk(child, f);
}

stage::Component* MethodExtensionForScene::AddComponentWithName(stage::GameObject* go,
                                                                const std::string& className) {
    if (!go) return nullptr;
    return go->AddComponent(className);
}

stage::Component* MethodExtensionForScene::AddComponentWithName(stage::Transform* transform,
                                                                const std::string& className) {
    return AddComponentWithName(transform ? transform->GetGameObject() : nullptr, className);
}

stage::Component* MethodExtensionForScene::GetOrAddComponentWithName(stage::GameObject* go,
                                                                     const std::string& className) {
    if (!go) return nullptr;
    stage::Component* c = go->GetComponent(className);
    // Only a missing component is added, so repeated calls do not stack copies.
    if (!c) c = AddComponentWithName(go, className);
    // Applies to a component found disabled as well as to a new one; the test covers a failed add.
    if (c) c->SetEnabled(true);
    return c;
}

stage::Component* MethodExtensionForScene::GetOrAddComponentWithName(stage::Transform* transform,
                                                                     const std::string& className) {
    return GetOrAddComponentWithName(transform ? transform->GetGameObject() : nullptr, className);
}

}  // namespace wl
