#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hooks, in the order the engine calls them (a component never calls its base's hooks):
//   Awake()      once, when the component exists on an object that is active in hierarchy
//                (at once on creation, or at the object's first activation)
//   OnEnable()   each time it becomes enabled on an active object (right after Awake)
//   Start()      once, before its first Update, on the frame after it was created
//   Update()     every frame while enabled and active, in hierarchy order
//   LateUpdate() every frame after all Updates
//   OnDisable()  each time it stops being enabled and active
//   OnDestroy()  once, when it or its object is destroyed (only if it was awoken)
// A hook that throws is logged with the object's path and the component's type, and the
// frame goes on (dispatch.h). What a hook schedules, tweens or subscribes to belongs to the
// component and dies with it (owner.h).
#include <string>

#include "stage/core/object.h"
#include "stage/core/routine.h"
#include "stage/core/value.h"

namespace stage {

class GameObject;
class Transform;
class RectTransform;
struct TypeInfo;

using RoutineId = unsigned long long;

class Component : public Object {
public:
    ~Component() override;

    static TypeInfo& StaticType();
    virtual const TypeInfo& Type() const;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    // Null when the object has a plain Transform.
    RectTransform* GetRectTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Deferred call of one of this component's own methods (registered by name) after
    // `delay` seconds of game time. Dropped when the component is destroyed.
    void Invoke(const std::string& method, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Calls a registered method of this component by name. Logs and returns false when the
    // method does not exist or the argument does not fit.
    bool CallMethod(const std::string& method, const Value& argument = {});

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class SceneBuilder;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroying_ = false;
    unsigned char frameHooks_ = kHooksUnknown;  // TypeInfo::frameHooks, found on first need
    static constexpr unsigned char kHooksUnknown = 0xff;
};

}  // namespace stage

#include "stage/core/game_object.h"

template <class T>
T* stage::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
