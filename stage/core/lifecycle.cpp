/*
 * Takes components through Awake, OnEnable, Start, the frame hooks, OnDisable and OnDestroy as
 * their objects change state. Flags on each component are set before the matching hook runs, so a
 * hook that calls back in here does not trigger itself again. Hooks may change the hierarchy at
 * any moment, so starts and destroys are queued and state is checked again after hooks. Destroyed
 * objects are detached and put in a graveyard, and their memory lasts until EmptyGraveyard.
 */
#include "stage/core/lifecycle.h"

#include <algorithm>
#include <typeinfo>

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/routine_runner.h"
#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

// The owner is set and the component stored before any hook runs, so Awake can already reach its
// object. Without a current engine the component is attached but no hook is called.
void Lifecycle::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = &object;
    object.components_.push_back(std::move(component));
    if (Engine* e = Engine::TryCurrent()) e->Objects().OnAttached(*raw);
}

// On an inactive object nothing happens yet; Refresh wakes the component when the object becomes
// active.
void Lifecycle::OnAttached(Component& c) {
    GameObject* o = c.GetGameObject();
    if (o && o->ActiveInHierarchy()) {
        Wake(c);
        // Awake may have disabled or destroyed the component, so both are tested after it.
        if (c.Enabled() && c.IsAlive()) SetLive(c, true);
    }
}

void Lifecycle::Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    Dispatch("Awake", &c, [&] { c.Awake(); });
}

// Returning when the state is unchanged keeps OnEnable and OnDisable strictly alternating.
void Lifecycle::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        Dispatch("OnEnable", &c, [&] { c.OnEnable(); });
        // OnEnable may have destroyed the component. The queued flag stops an off-and-on toggle
        // before the first Start from adding a second entry.
        if (!c.started_ && !c.startQueued_ && c.IsAlive()) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else {
        Dispatch("OnDisable", &c, [&] { c.OnDisable(); });
    }
}

// Reads the parent's cached flag, so the parent must be up to date first; the recursion therefore
// goes from the top down. A root counts as active only inside a scene that is not dormant.
void Lifecycle::Refresh(GameObject& root) {
    bool parentActive;
    if (root.parent_)
        parentActive = root.parent_->activeInHierarchy_;
    else
        parentActive = root.scene_ && !root.scene_->Dormant();
    bool now = parentActive && root.activeSelf_ && !root.destroying_;
    bool was = root.activeInHierarchy_;
    // Stored before the hooks, so they see the new state and a nested Refresh compares against it.
    root.activeInHierarchy_ = now;
    if (now && !was) {
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component* c = root.components_[i].get();
            if (!c->IsAlive()) continue;
            Wake(*c);
            // An earlier hook may have switched this object off again. The remaining components
            // are then still woken but do not go live.
            if (root.activeInHierarchy_ && c->IsAlive() && c->Enabled()) SetLive(*c, true);
        }
    } else if (!now && was) {
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component* c = root.components_[i].get();
            if (c->IsAlive()) SetLive(*c, false);
            // Routines stop for disabled components too, not just for those that were live.
            if (Engine* e = Engine::TryCurrent()) e->Routines().StopOwner(c);
        }
    }
    if (now != was) {
        // Hooks may destroy or move children, so the walk uses a copy of the list and skips a
        // child that now has another parent. When this object's state did not change, its children
        // inherit nothing new and are left alone.
        std::vector<Ref<GameObject>> kids;
        kids.reserve(root.children_.size());
        for (auto& child : root.children_) kids.emplace_back(child.get());
        for (auto& k : kids)
            if (k && k->parent_ == &root) Refresh(*k);
    }
}

// While the object is inactive the new setting is only remembered; Refresh reads Enabled() on
// activation.
void Lifecycle::OnEnabledChanged(Component& c) {
    GameObject* o = c.GetGameObject();
    if (!o || !o->ActiveInHierarchy() || !c.awoken_) return;
    SetLive(c, c.Enabled());
}

void Lifecycle::DestroyLater(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        // Owned by the object: nothing to do once it is gone.
        Engine::Current().Calls().Run(
            delay, [this, object] { DestroyNow(object); }, {}, Owner(object));
        return;
    }
    pendingDestroys_.emplace_back(object);
}

void Lifecycle::ProcessDestroys() {
    // Moving the batch out lets hooks queue more destroys without disturbing this loop; those wait
    // for the next call.
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch)
        if (ref) DestroyNow(ref.Get());
}

void Lifecycle::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        // Disable hooks first (the whole subtree goes inactive), then destroy hooks.
        go->destroying_ = true;
        Refresh(*go);
        DestroyObjectTree(*go);
        std::unique_ptr<GameObject> owned;
        if (go->parent_) {
            auto& siblings = go->parent_->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [&](const auto& p) { return p.get() == go; });
            if (it != siblings.end()) {
                owned = std::move(*it);
                siblings.erase(it);
            }
        } else if (go->scene_) {
            owned = go->scene_->TakeRoot(go);
        }
        go->parent_ = nullptr;
        go->scene_ = nullptr;
        if (owned) Bury(std::move(owned));
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        // An object's own transform goes only together with the object.
        if (dynamic_cast<Transform*>(c) && c->GetGameObject() &&
            c->GetGameObject()->GetTransform() == c) {
            Log::Error("Destroy: the transform of '" + c->Name() + "' cannot be destroyed");
            return;
        }
        GameObject* o = c->GetGameObject();
        DestroyComponent(*c);
        if (o) {
            auto& list = o->components_;
            // Searched after the hooks have run, since they may have changed the list and made an
            // earlier iterator invalid.
            auto it =
                std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
                Bury(std::move(owned));
            }
        }
    }
}

// The order is fixed: OnDisable, stop routines, OnDestroy, then Kill, so the hooks still run on a
// living component. One that never woke gets no OnDestroy.
void Lifecycle::DestroyComponent(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.live_) SetLive(c, false);
    if (Engine* e = Engine::TryCurrent()) e->Routines().StopOwner(&c);
    if (c.awoken_) Dispatch("OnDestroy", &c, [&] { c.OnDestroy(); });
    c.Kill();
}

// A parent's components are destroyed before its children's, and each object is killed after
// everything below it.
void Lifecycle::DestroyObjectTree(GameObject& o) {
    o.destroying_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) DestroyComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) DestroyObjectTree(*o.children_[i]);
    o.Kill();
}

// Components that become live during a Start go into the new queue and start on the next call.
void Lifecycle::RunStarts() {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled in the meantime is queued
        // again when next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Dispatch("Start", c, [c] { c->Start(); });
    }
}

unsigned char Lifecycle::FrameHooksOf(Component& c) {
    if (c.frameHooks_ == Component::kHooksUnknown) {
        const TypeInfo& t = c.Type();
        // The mask is used only if the type info describes the exact runtime class. Otherwise both
        // hooks are assumed, at the price of some empty calls.
        c.frameHooks_ = t.cppType && typeid(c) == *t.cppType
                            ? t.frameHooks
                            : TypeInfo::kUpdateHook | TypeInfo::kLateUpdateHook;
    }
    return c.frameHooks_;
}

// An inactive object cuts off its whole subtree. Targets come out parent first, then children in
// order.
void Lifecycle::CollectFrameTargets(GameObject& o, unsigned char hook,
                                    std::vector<Ref<Component>>& out) {
    if (!o.activeInHierarchy_) return;
    for (auto& c : o.components_)
        if (c->live_ && c->started_ && (FrameHooksOf(*c) & hook)) out.emplace_back(c.get());
    for (auto& child : o.children_) CollectFrameTargets(*child, hook, out);
}

// Targets are gathered before any hook runs, so components started during the pass wait for the
// next one, and the live_ test drops those disabled by an earlier hook. The list is a shared
// member, so a hook must not call this again.
void Lifecycle::RunUpdates(bool late) {
    frameTargets_.clear();
    const unsigned char hook = late ? TypeInfo::kLateUpdateHook : TypeInfo::kUpdateHook;
    for (GameObject* root : AllRootObjects()) CollectFrameTargets(*root, hook, frameTargets_);
    for (auto& ref : frameTargets_) {
        Component* c = ref.Get();
        if (!c || !c->live_) continue;
        if (late)
            Dispatch("LateUpdate", c, [c] { c->LateUpdate(); });
        else
            Dispatch("Update", c, [c] { c->Update(); });
    }
    frameTargets_.clear();
}

void Lifecycle::Bury(std::unique_ptr<GameObject> object) {
    graveyardObjects_.push_back(std::move(object));
}
void Lifecycle::Bury(std::unique_ptr<Component> component) {
    graveyardComponents_.push_back(std::move(component));
}

void Lifecycle::EmptyGraveyard() {
    // Freeing may bury more (destructors of owned trees do not, but be safe).
    while (!graveyardObjects_.empty() || !graveyardComponents_.empty()) {
        // Emptying the members first means anything buried by a destructor lands in fresh lists
        // and is freed on the next round.
        auto objects = std::move(graveyardObjects_);
        auto components = std::move(graveyardComponents_);
        graveyardObjects_.clear();
        graveyardComponents_.clear();
    }
}

}  // namespace stage
