#pragma once
// Internal: drives the component hooks as objects are created, (de)activated, enabled,
// disabled and destroyed, and runs the per-frame passes. Owned by the Engine.
#include <memory>
#include <vector>

#include "stage/core/object.h"

namespace stage {

class Component;
class GameObject;

class Lifecycle {
public:
    // Adds a component to an object and wakes it if the object is active in hierarchy.
    static void Attach(GameObject& object, std::unique_ptr<Component> component);
    void OnAttached(Component& c);
    // Recomputes active-in-hierarchy below `root` and calls the hooks that change.
    void Refresh(GameObject& root);
    void OnEnabledChanged(Component& c);

    void DestroyLater(Object* object, float delay);
    void DestroyNow(Object* object);

    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void EmptyGraveyard();

    // Hands a detached subtree to the graveyard (freed at a safe point).
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);

private:
    void Wake(Component& c);
    void SetLive(Component& c, bool live);
    // The per-frame hooks a component's class overrides; all of them when the class has no
    // STAGE_COMPONENT of its own (its type info then describes a base).
    static unsigned char FrameHooksOf(Component& c);
    void CollectFrameTargets(GameObject& o, unsigned char hook, std::vector<Ref<Component>>& out);
    void DestroyObjectTree(GameObject& o);
    void DestroyComponent(Component& c);

    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<Ref<Component>> frameTargets_;
};

}  // namespace stage
