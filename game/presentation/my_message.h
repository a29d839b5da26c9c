#pragma once
// A named message written in scene data: a receiver object, the name of the method to call
// on it, an optional component type the receiver must carry and an optional argument.
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

struct MyMessage {
    STAGE_RECORD(MyMessage)

    stage::Ref<stage::GameObject> TargetGO;
    std::string MessageName = "Play";
    std::string ComponentName;
    stage::Ref<stage::Object> value;

    MyMessage() = default;
    MyMessage(stage::GameObject* targetGO, std::string messageName, std::string componentName,
              stage::Object* value);
    // ComponentName is the component's type name; no argument.
    MyMessage(stage::GameObject* targetGO, std::string messageName,
              const stage::Component* component);
    // A copy of the target, the method name and the component name, without the argument.
    // (Plain C++ copies keep everything.)
    static MyMessage CopyOf(const MyMessage& msg);

    // False, sending nothing, when TargetGO is missing or lacks ComponentName; else sends
    // and returns true.
    bool SendMessage() const;

    // Calls `message` with `value` on every component of `go` that has such a method. With a
    // component name, only when `go` carries a component of that type. A component without
    // the method is no error. False (logged) when `go` is missing or lacks that component.
    static bool SendMessageOneTime(stage::GameObject* go, const std::string& message,
                                   const std::string& componentName, stage::Object* value);
    static bool SendMessageOneTime(stage::Transform* transform, const std::string& message,
                                   const std::string& componentName, stage::Object* value);
};

}  // namespace wl
