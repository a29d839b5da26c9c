#pragma once
// The engine's dispatch boundary. Every component hook, event handler, scheduled call, tween
// callback and bus handler runs through Dispatch(): while it runs, Owner::Current() is its
// owner, and an exception it throws is caught here, logged once with the object path and
// component type, and goes no further: the frame goes on.
#include <utility>

#include "stage/core/owner.h"

namespace stage {

namespace detail {
class DispatchScope {
public:
    // The hook or handler of `object` runs.
    explicit DispatchScope(const Object* object) : object_(object), outer_(top_) { top_ = this; }
    // A call or handler owned by `owner` runs.
    explicit DispatchScope(const Owner& owner)
        : object_(owner.AsObject()), owner_(&owner), outer_(top_) {
        top_ = this;
    }
    ~DispatchScope() { top_ = outer_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    static const DispatchScope* Top() { return top_; }
    const Object* GetObject() const { return object_; }
    const Owner* GetOwner() const { return owner_; }

private:
    const Object* object_ = nullptr;
    const Owner* owner_ = nullptr;
    const DispatchScope* outer_;
    static inline const DispatchScope* top_ = nullptr;  // the engine runs on one thread
};

// Logs the exception being handled: "<what> failed on '<path>' (<type>): <message>".
void ReportFailure(const char* what, const Object* object);
}  // namespace detail

// Runs `fn` as the code of `object` (a component or game object; null: the engine).
template <class F>
void Dispatch(const char* what, const Object* object, F&& fn) {
    detail::DispatchScope scope(object);
    try {
        std::forward<F>(fn)();
    } catch (...) {
        detail::ReportFailure(what, object);
    }
}

// Runs `fn` as code owned by `owner`.
template <class F>
void Dispatch(const char* what, const Owner& owner, F&& fn) {
    detail::DispatchScope scope(owner);
    try {
        std::forward<F>(fn)();
    } catch (...) {
        detail::ReportFailure(what, owner.AsObject());
    }
}

// Runs `fn` as `owner`'s code if the owner lives; false (nothing run) once it is gone. The
// one lifetime rule of everything that runs later: scheduled calls, bus handlers, bound
// event-list listeners and bound tween callbacks.
template <class F>
bool DispatchOwned(const char* what, const Owner& owner, F&& fn) {
    if (!owner.Alive()) return false;
    Dispatch(what, owner, std::forward<F>(fn));
    return true;
}

// `fn` bound to `owner`, for a callback kept by something that may outlive the owner: each
// call runs `fn` as the owner's code, or does nothing once the owner is gone.
template <class F>
auto BindToOwner(F fn, Owner owner) {
    return [fn = std::move(fn), owner = std::move(owner)](auto&&... args) {
        DispatchOwned("bound callback", owner, [&] { fn(std::forward<decltype(args)>(args)...); });
    };
}

// A label for log lines: "'Canvas/Panel' (Button)", "'Canvas/Panel'", or "the engine".
std::string DescribeObject(const Object* object);

}  // namespace stage
