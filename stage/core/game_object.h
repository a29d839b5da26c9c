#pragma once
// An object in a scene: name, active flag, parent and ordered children, a Transform (or a
// RectTransform for UI objects) and an ordered list of components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/core/math.h"
#include "stage/core/object.h"
#include "stage/core/value.h"

namespace stage {

class Component;
class Transform;
class RectTransform;
class Scene;
struct TypeInfo;

enum class ObjectKind { Plain, Rect };

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or at the root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr,
                              ObjectKind kind = ObjectKind::Plain);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    RectTransform* GetRectTransform() const { return rectTransform_; }  // null for plain objects

    // ---- Hierarchy ----
    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }
    // Moves under `parent` (null: scene root). With `worldPositionStays` the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* Root();
    Scene* GetScene() const;
    // Child by relative path "A/B/C", inactive ones included; null when missing.
    GameObject* FindChild(std::string_view path) const;
    // Path from the scene root: "Canvas/Panel/Button".
    std::string Path() const;

    // ---- Components ----
    template <class T>
    T* AddComponent();
    // By registered type name; logs and returns null for an unknown or abstract type.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    // First component that is (or derives from) the registered type `typeName`.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetOrAddComponent();
    template <class T>
    bool RemoveComponent();  // destroys the first T at once
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // ---- Messages ----
    // Calls `method` on every component of this object that has it. With `requireReceiver`
    // a message that no component takes is logged as an error. Returns the number of calls.
    int SendMessage(const std::string& method, const Value& argument = {},
                    bool requireReceiver = true);

    // ---- Lifetime (free functions below are the usual entry) ----
    bool IsDestroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class SceneBuilder;
    friend class Transform;
    GameObject(std::string name, ObjectKind kind);

    void CollectInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out,
                           bool firstOnly) const;
    template <class T>
    void CollectTyped(bool includeInactive, std::vector<T*>& out, bool firstOnly) const;

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;  // transform_ when it is one
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- Free functions over objects -------------------------------------------------------

// Destroys `object` (a GameObject or a Component) at the end of the frame, or after `delay`
// seconds. Destroying an object destroys its whole subtree.
void Destroy(Object* object, float delay = 0);
// Destroys at once: handles read null immediately.
void DestroyImmediate(Object* object);
// Keeps a root object (or the root of its hierarchy) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
// A copy of `original` with all its components, fields and children, named as the original
// followed by "(Clone)". References inside the copied tree point at the copies.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, GameObject* parent);
// First active object with that name (or path "A/B") in the loaded scenes; null if none.
GameObject* FindObject(std::string_view nameOrPath);
// Every component of a type in the loaded scenes (kept objects included), hierarchy order.
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
// Every root object of the loaded scenes and of the kept objects, in order.
std::vector<GameObject*> AllRootObjects();

namespace detail {
void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
}  // namespace detail

}  // namespace stage

// ---- Template definitions --------------------------------------------------------------
#include "stage/core/component.h"

namespace stage {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    detail::AttachComponent(*this, std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T>
bool GameObject::RemoveComponent() {
    if (T* t = GetComponent<T>()) {
        DestroyImmediate(t);
        return true;
    }
    return false;
}

template <class T>
void GameObject::CollectTyped(bool includeInactive, std::vector<T*>& out, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        if (!child->IsAlive()) continue;
        child->CollectTyped<T>(includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectTyped<T>(includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectTyped<T>(includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRootObjects()) {
        std::vector<T*> part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace stage
