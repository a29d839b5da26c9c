#pragma once
// Find-or-create base of single-instance scene components: Instance() returns the recorded
// instance, else the first T among the loaded objects, else a new object
// "(singleton) <type name>" with a T. An instance whose object was destroyed counts as none,
// so after a scene change each scene finds or creates its own.
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/run_state.h"
#include "stage/core/type_registry.h"

namespace wl {

template <class T>
class Singleton : public stage::Component {
public:
    // Reflection sees through this base: T's base type is Component.
    static stage::TypeInfo& StaticType() { return stage::Component::StaticType(); }

    static T* Instance() {
        RegisterReset();
        if (T* t = instance_.Get()) return t;
        if (T* found = stage::FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        stage::GameObject* o = stage::GameObject::Create("(singleton) " + T::StaticType().name);
        instance_ = o->AddComponent<T>();
        return instance_.Get();
    }
    static bool HasInstance() { return bool(instance_); }

protected:
    // Derived types record themselves as they are created.
    void Record(T* self) {
        RegisterReset();
        if (!instance_) instance_ = self;
    }
    static inline stage::Ref<T> instance_;

private:
    // The record belongs to one run of the engine.
    static void RegisterReset() {
        static const bool registered = stage::RunState::Register([] { instance_ = nullptr; });
        (void)registered;
    }
};

}  // namespace wl
