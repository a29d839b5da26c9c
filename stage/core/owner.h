#pragma once
// Owners of what runs later. Every tween, scheduled call, routine and bus subscription has
// an owner: an object (a GameObject or a Component), a scene, or the engine itself. When the
// owner is destroyed, or its scene unloads, what it owns is dropped and never runs. An
// event-list listener or a tween callback may be bound to an owner too (event_list.h,
// tween.h); scheduled calls, bus handlers and bound callbacks all run through DispatchOwned
// (dispatch.h).
//
// Code that does not name an owner gets Owner::Current(): the component whose hook, event
// handler or callback is running, else the owner of the call being run, else (the engine's
// own code, a module's hook) the active scene. So what a scene's component schedules dies with it, and what a kept object
// schedules survives scene changes.
#include <cstddef>
#include <memory>

#include "stage/core/object.h"

namespace stage {

class Scene;

class Owner {
public:
    // The engine: lives as long as it.
    Owner() = default;
    Owner(std::nullptr_t) {}
    // A null object means the engine.
    Owner(const Object* object);
    Owner(const Scene* scene);

    static Owner Current();

    bool Alive() const { return !life_ || life_->alive; }
    const void* Key() const { return key_; }
    // The owning object (null for a scene or the engine); may be destroyed.
    const Object* AsObject() const { return object_; }
    bool operator==(const Owner& o) const { return key_ == o.key_; }

private:
    const void* key_ = nullptr;
    const Object* object_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace stage
