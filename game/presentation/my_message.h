#pragma once
// A named message written in scene data: a receiver object, the name of the method to call
// on it, an optional component type that picks the receiving component and an optional
// argument.
//   {"TargetGO": "Canvas/Game", "MessageName": "Play", "ComponentName": "UIInteractiveManager"}
// Without ComponentName every component of the object that has the method is called (an
// object with a sequencer and a dialogue both hearing "Play" starts both); with it only the
// components of that type (or a type derived from it) are. A message that no receiving
// component takes is logged once, at the first send (`--validate` reports it beforehand).
#include <string>
#include <vector>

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

    // Calls `message` with `value` on the receivers of `go` (below). False (logged) when `go`
    // is missing or lacks that component; a send that no component takes is logged once.
    static bool SendMessageOneTime(stage::GameObject* go, const std::string& message,
                                   const std::string& componentName, stage::Object* value);
    static bool SendMessageOneTime(stage::Transform* transform, const std::string& message,
                                   const std::string& componentName, stage::Object* value);
    // A message whose receiver is optional: sent when a component of `go` takes it, else
    // nothing happens and nothing is logged. True when it was sent.
    static bool SendIfReceived(stage::GameObject* go, const std::string& message);

    // The components of `go` that a message to `method` reaches: those that have the method,
    // and with a component name only those of that type or a type derived from it.
    static std::vector<stage::Component*> Receivers(const stage::GameObject& go,
                                                    const std::string& method,
                                                    const std::string& componentName);
};

}  // namespace wl
