/*
 * Delivers a method call by name to a game object, as configured in scene data or given directly
 * by code. The member SendMessage and the transform overload both end in the static game-object
 * overload, which checks the receiver, wraps the argument and hands the call to the object. No
 * state is kept between sends, so one message can be sent repeatedly.
 */
#include "game/presentation/my_message.h"

#include "stage/core/log.h"
#include "stage/core/transform.h"

namespace wl {

STAGE_REGISTER(MyMessage) {
    t.Field("TargetGO", &MyMessage::TargetGO);
    t.Field("MessageName", &MyMessage::MessageName);
    t.Field("ComponentName", &MyMessage::ComponentName);
    t.Field("value", &MyMessage::value);
}

MyMessage::MyMessage(stage::GameObject* targetGO, std::string messageName,
                     std::string componentName, stage::Object* value)
    : TargetGO(targetGO),
      MessageName(std::move(messageName)),
      ComponentName(std::move(componentName)),
      value(value) {}

// A null component leaves ComponentName empty, which turns the receiver's component check off.
MyMessage::MyMessage(stage::GameObject* targetGO, std::string messageName,
                     const stage::Component* component)
    : TargetGO(targetGO),
      MessageName(std::move(messageName)),
      ComponentName(component ? component->Type().name : std::string()) {}

MyMessage MyMessage::CopyOf(const MyMessage& msg) {
    MyMessage copy;
    copy.TargetGO = msg.TargetGO;
    copy.MessageName = msg.MessageName;
    copy.ComponentName = msg.ComponentName;
    return copy;
}

bool MyMessage::SendMessage() const {
    // An unset target is quiet here: this returns before reaching the static overload, which would
    // log a warning.
    if (!TargetGO) return false;
    return SendMessageOneTime(TargetGO.Get(), MessageName, ComponentName, value.Get());
}

bool MyMessage::SendMessageOneTime(stage::GameObject* go, const std::string& message,
                                   const std::string& componentName, stage::Object* value) {
    if (!go) {
        stage::Log::Warning("MyMessage: no target object for '" + message + "'");
        return false;
    }
    // The name is only a gate. Once it passes, the message goes to the whole object, not just to
    // the named component.
    if (!componentName.empty() && !go->GetComponent(componentName)) {
        stage::Log::Warning("MyMessage: " + go->Path() + " has no component '" + componentName +
                            "' for '" + message + "'");
        return false;
    }
    // Without a value the argument stays a default Value instead of wrapping a null reference.
    stage::Value argument;
    if (value) argument = stage::Ref<stage::Object>(value);
    go->SendMessage(message, argument, false);
    return true;
}

bool MyMessage::SendMessageOneTime(stage::Transform* transform, const std::string& message,
                                   const std::string& componentName, stage::Object* value) {
    // A null transform is passed on as a null object, so the warning and the false result come
    // from the overload above.
    return SendMessageOneTime(transform ? transform->GetGameObject() : nullptr, message,
                              componentName, value);
}

}  // namespace wl
