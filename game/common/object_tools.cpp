/*
 * Creates objects from templates, destroys them and switches their active state. The CreateEntity
 * overloads reduce a path or a parent transform to the one taking two objects, which does the
 * copying and placing. The destroy and activate helpers check for null and dead objects first, so
 * callers may pass stale entries that are still valid to query.
 */
#include "game/common/object_tools.h"

#include "stage/core/log.h"
#include "stage/core/resources.h"

namespace wl {
namespace {

void RemoveAll(std::string& text, const std::string& part) {
    // The search resumes where the text was cut, so "A(Clone)(Clone)" becomes "A". The part must
    // not be empty, or the loop would not end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

stage::GameObject* ObjectTools::CreateEntity(const stage::GameObject* original,
                                             stage::GameObject* parent) {
    if (!original) {
        stage::Log::Warning("CreateEntity: no template");
        return nullptr;
    }
    stage::GameObject* go = stage::Instantiate(original, parent, false);
    if (!go) return nullptr;
    std::string name = go->Name();
    RemoveAll(name, "(Clone)");
    go->SetName(name);
    // Replaces the scale and position that came with the template; rotation is left as
    // instantiated.
    go->GetTransform()->SetLocalScale({1, 1, 1});
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    return go;
}

stage::GameObject* ObjectTools::CreateEntity(const stage::GameObject* original,
                                             stage::Transform* parent) {
    return CreateEntity(original, parent ? parent->GetGameObject() : nullptr);
}

stage::GameObject* ObjectTools::CreateEntity(const std::string& path, stage::GameObject* parent) {
    stage::GameObject* original =
        stage::Resources::Exists(path) ? stage::Resources::Load(path) : nullptr;
    if (!original) {
        stage::Log::Error("不存在的template " + path);
        return nullptr;
    }
    return CreateEntity(original, parent);
}

stage::GameObject* ObjectTools::CreateEntity(const std::string& path, stage::Transform* parent) {
    return CreateEntity(path, parent ? parent->GetGameObject() : nullptr);
}

void ObjectTools::Destroy(stage::GameObject* go) {
    if (go && go->IsAlive()) stage::Destroy(go);
}

void ObjectTools::Destroy(stage::Component* component) {
    if (component && component->IsAlive()) stage::Destroy(component->GetGameObject());
}

void ObjectTools::SetActive(stage::GameObject* go, bool active) {
    // Compares the object's own flag, so an object that is hidden through its parent still counts
    // as active here.
    if (go && go->IsAlive() && go->ActiveSelf() != active) go->SetActive(active);
}

void ObjectTools::SetActive(stage::Component* component, bool active) {
    // A null or dead component is passed on as a null object, which the object overload ignores.
    SetActive(component && component->IsAlive() ? component->GetGameObject() : nullptr, active);
}

void ObjectTools::SetActive(const std::vector<stage::GameObject*>& set, int index) {
    // An index that matches no element, such as -1, deactivates the whole set.
    for (size_t i = 0; i < set.size(); ++i) SetActive(set[i], int(i) == index);
}

}  // namespace wl
