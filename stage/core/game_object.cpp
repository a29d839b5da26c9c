/*
 * Builds and edits the object tree, where a parent owns its children, a scene owns its roots, and
 * raw pointers lead back up. Creating, activating and reparenting an object first put the tree or
 * flag in its new state, then pass the object to the engine's Refresh. Attaching components and
 * destroying objects are handed on to the engine side. The searches at the end walk the live roots
 * of the loaded scenes and return raw pointers that own nothing.
 */
#include "stage/core/game_object.h"

#include <algorithm>
#include <functional>

#include "stage/core/engine.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

// The transform is stored here directly, not through AttachComponent, so its back pointer is set
// by hand. It becomes the first entry in components_, which owns it; transform_ and rectTransform_
// only point at it, and rectTransform_ stays null for plain objects.
GameObject::GameObject(std::string name, ObjectKind kind) : name_(std::move(name)) {
    std::unique_ptr<Component> t;
    if (kind == ObjectKind::Rect) {
        auto rect = std::make_unique<RectTransform>();
        rectTransform_ = rect.get();
        t = std::move(rect);
    } else {
        t = std::make_unique<Transform>();
    }
    t->gameObject_ = this;
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

// The members are released after this body in reverse order of declaration, so this object's
// components go before its children, and each child then runs this same destructor.
GameObject::~GameObject() {
    // Children and components go with their owner; mark them dead first.
    for (auto& c : components_) c->Kill();
}

// Ownership moves to the parent or the active scene before Refresh runs, so Refresh sees the
// object in its final place. The raw pointer stays valid because only the unique_ptr moves.
GameObject* GameObject::Create(const std::string& name, GameObject* parent, ObjectKind kind) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, kind));
    GameObject* raw = owned.get();
    Engine& engine = Engine::Current();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        engine.Scenes().ActiveScene()->AddRoot(std::move(owned));
    }
    engine.Objects().Refresh(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again does no Refresh. Only the object's own flag changes here;
    // activeInHierarchy_ is not written.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine* e = Engine::TryCurrent()) e->Objects().Refresh(*this);
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// An object with neither parent nor scene gives 0, the same answer as a first sibling.
int GameObject::SiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return int(i);
    } else if (scene_) {
        const auto& list = scene_->roots_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return int(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;
    auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    // The index counts positions after this object has been taken out. Moving A to 2 in [A, B, C]
    // leaves [B, C], clamps to 2 and gives [B, C, A]. The huge index from SetAsLastSibling is
    // clamped to the end in the same way.
    size_t at = size_t(std::clamp(index, 0, int(list->size())));
    list->insert(list->begin() + long(at), std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    // IsChildOf is also true for the object itself, so this refuses self-parenting too. A cycle
    // would make the upward walks in Root, GetScene and Path run forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
        return;
    }
    // World values depend on the parent chain, so they are read before parent_ changes.
    Vec3 worldPos = transform_->Position();
    Quat worldRot = transform_->Rotation();
    Vec3 worldScale = transform_->LossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> self;
    // Only the root knows its scene, so it is looked up before detaching. An object moved to the
    // root level then stays in its own scene, not in whichever scene is active.
    Scene* oldScene = GetScene();
    if (parent_) {
        auto& list = parent_->children_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (scene_) {
        self = scene_->TakeRoot(this);
    }
    // An object without an owner has no unique_ptr to hand over, so it is left as it was.
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        Scene* target = oldScene ? oldScene : Engine::Current().Scenes().ActiveScene();
        target->AddRoot(std::move(self));
    }
    // The local scale is the old world scale divided by the new parent's: 6 under a parent scaled
    // 2 becomes 3. Where the parent's scale is almost zero the division is skipped and the world
    // value is used as it is.
    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->transform_->LossyScale() : Vec3::One();
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        transform_->SetLocalScale({safe(worldScale.x, parentScale.x),
                                   safe(worldScale.y, parentScale.y),
                                   safe(worldScale.z, parentScale.z)});
    }
    if (Engine* e = Engine::TryCurrent()) e->Objects().Refresh(*this);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// scene_ is set on roots only, so the walk climbs first. The result is null while the tree belongs
// to no scene.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object. ".."
// steps to the parent and fails at a root. Each step takes the first live child with that name and
// does not go back: if two children are called A, "A/B" searches only the first.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        if (part == "..") {
            next = at->parent_;
        } else {
            for (const auto& c : at->children_)
                if (c->IsAlive() && c->name_ == part) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// Non-component types are refused here; the overload below checks only that the type has a
// factory.
Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->isComponent) {
        Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' on '" +
                   name_ + "'");
        return nullptr;
    }
    return AddComponent(*type);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Log::Error("AddComponent: type '" + type.name + "' cannot be created");
        return nullptr;
    }
    auto owned = type.factory();
    Component* raw = owned.get();
    detail::AttachComponent(*this, std::move(owned));
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        // Climbing the base types lets the name of a base find a component derived from it.
        for (const TypeInfo* t = &c->Type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

int GameObject::SendMessage(const std::string& method, const Value& argument,
                            bool requireReceiver) {
    int calls = 0;
    // Receivers are gathered as handles before any call, because a called method may add or
    // destroy components and so change components_. One destroyed by an earlier call reads null
    // and is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : components_)
        if (c->IsAlive() && c->Type().FindMethod(method)) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get()) {
            if (c->CallMethod(method, argument)) ++calls;
        }
    // This looks at receivers found, not calls made, so a method that exists but fails to run
    // lowers the count without logging this error.
    if (targets.empty() && requireReceiver)
        Log::Error("SendMessage " + method + " has no receiver on '" + name_ + "'");
    return calls;
}

namespace detail {
// Gives the AddComponent template in the header and the one above a single route into Lifecycle.
void AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Lifecycle::Attach(object, std::move(component));
}
}  // namespace detail

void Destroy(Object* object, float delay) {
    if (Engine* e = Engine::TryCurrent()) e->Objects().DestroyLater(object, delay);
}

void DestroyImmediate(Object* object) {
    if (Engine* e = Engine::TryCurrent()) e->Objects().DestroyNow(object);
}

// The whole hierarchy moves, since only roots can change scene. Calling it again does nothing once
// the root is in the kept scene.
void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* root = object->Root();
    Engine& engine = Engine::Current();
    Scene& kept = engine.Scenes().KeptScene();
    if (root->GetScene() == &kept) return;
    Scene* from = root->GetScene();
    if (!from) return;
    kept.AddRoot(from->TakeRoot(root));
}

namespace {
// Visits the objects of the loaded scenes depth first, in hierarchy order, skipping inactive
// subtrees unless `includeInactive`; stops when `visit` returns true.
void VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    std::vector<GameObject*> stack;
    auto roots = AllRootObjects();
    // Roots and children are pushed in reverse so that they pop in order. With roots A and B, A
    // pops first and its children land above B, so A's subtree is finished before B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (visit(o)) return;
        for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
}
}  // namespace

GameObject* FindObject(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    VisitObjects(false, [&](GameObject* o) {
        // With a slash, the first part must name a root; without one, an object at any depth
        // matches. If the rest of the path is missing or inactive under one root, the search goes
        // on to the next.
        if (o->Name() != first || (slash != std::string_view::npos && o->Parent())) return false;
        if (rest.empty()) {
            found = o;
        } else if (GameObject* child = o->FindChild(rest); child && child->ActiveInHierarchy()) {
            found = child;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) {
    std::vector<Component*> out;
    VisitObjects(includeInactive, [&](GameObject* o) {
        for (const auto& c : o->Components())
            if (c->IsAlive() && c->Type().IsA(type)) out.push_back(c.get());
        // Returning false keeps the walk going through all objects.
        return false;
    });
    return out;
}

// Returns an empty list when no engine is current.
std::vector<GameObject*> AllRootObjects() {
    std::vector<GameObject*> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (Scene* s : e->Scenes().LoadedScenes())
        for (GameObject* r : s->RootObjects())
            if (r->IsAlive()) out.push_back(r);
    return out;
}

}  // namespace stage
