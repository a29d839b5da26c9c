#pragma once
// Sending pointer events to the components of an object that handle them.
//
// A handler is a component that derives from one of the handler interfaces of
// pointer_events.h and is enabled on an active object. Handlers are collected before any
// is called, so a handler that destroys objects or adds components does not disturb the
// walk; a handler destroyed by an earlier one is skipped.
#include <functional>
#include <vector>

#include "stage/core/dispatch.h"
#include "stage/core/game_object.h"
#include "stage/input/pointer_events.h"

namespace stage::ExecuteEvents {

// True when `object` carries at least one live handler of type H.
template <class H>
bool HasHandler(const GameObject* object) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
    for (const auto& c : object->Components())
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Calls `fn` on every live handler of type H on `object`; returns whether there was one.
template <class H>
bool Execute(GameObject* object, const std::function<void(H&)>& fn) {
    if (!HasHandler<H>(object)) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Dispatch("pointer handler", c, [&] { fn(*dynamic_cast<H*>(c)); });
        any = true;
    }
    return any;
}

// The first object from `object` up through its parents that carries a handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (HasHandler<H>(o)) return o;
    return nullptr;
}

// Sends to the first object from `object` upwards that handles H; returns that object.
template <class H>
GameObject* ExecuteHierarchy(GameObject* object, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace stage::ExecuteEvents
