/*
 * Gives components their common behaviour by passing requests on: lookups go to the owning game
 * object, and delayed calls and routines go to the current Engine with this component as owner.
 * Methods called by name are found through the type information, and delayed ones run through
 * CallMethod when they fall due.
 */
#include "stage/core/component.h"

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/lifecycle.h"
#include "stage/core/log.h"
#include "stage/core/routine_runner.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

TypeInfo& Component::StaticType() {
    // A function-local static, so the type is defined once, on first use, and later calls return
    // the same object.
    static TypeInfo& info =
        detail::DefineType<Component>("Component", [](TypeBuilder<Component>&) {});
    return info;
}

const TypeInfo& Component::Type() const {
    return StaticType();
}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

RectTransform* Component::GetRectTransform() const {
    return gameObject_ ? gameObject_->GetRectTransform() : nullptr;
}

const std::string& Component::Name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again sends no notification.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // TryCurrent allows the flag to change when there is no engine to notify.
    if (Engine* e = Engine::TryCurrent()) e->Objects().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::Invoke(const std::string& method, float delay) {
    // Checked at once so that a wrong name is reported at the call, not after the delay.
    if (!Type().FindMethod(method)) {
        Log::Error("Invoke: " + Type().name + " has no method '" + method + "' (on '" + Name() +
                   "')");
        return;
    }
    // Owned by this component: its death drops the call.
    Engine::Current().Calls().Schedule(delay, [this, method] { CallMethod(method); }, Owner(this),
                                       {Channel::GameTime, method, CallGroup::Invoke});
}

void Component::CancelInvoke() {
    Engine::Current().Calls().KillOwner(this, CallGroup::Invoke);
}

void Component::CancelInvoke(const std::string& method) {
    // Passing the name narrows the cancellation to calls that Invoke tagged with it.
    Engine::Current().Calls().KillOwner(this, CallGroup::Invoke, &method);
}

bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().Calls().HasOwnerTag(this, method, CallGroup::Invoke);
}

bool Component::CallMethod(const std::string& method, const Value& argument) {
    const MethodInfo* m = Type().FindMethod(method);
    if (!m) {
        Log::Error(Type().name + " has no method '" + method + "' (on '" + Name() + "')");
        return false;
    }
    // Starts as true, so a mismatch is reported only when the call itself returned false.
    bool fits = true;
    Dispatch(method.c_str(), this, [&] { fits = m->call(*this, argument); });
    if (!fits) {
        Log::Error(Type().name + "." + method + ": argument " + Describe(argument) +
                   " does not fit its " +
                   (m->parameter.empty() ? std::string("empty") : m->parameter) + " parameter");
        return false;
    }
    return true;
}

RoutineId Component::StartRoutine(Routine routine) {
    // Refusal returns 0, and the routine is dropped rather than kept until the component becomes
    // active.
    if (!IsActiveAndEnabled()) {
        Log::Warning("StartRoutine: '" + Name() + "' is inactive; the routine does not run");
        return 0;
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Current().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Current().Routines().StopOwner(this);
}

}  // namespace stage
