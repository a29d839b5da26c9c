/*
 * Calls a method by name on the components of an object. Sending ends in the object form of
 * SendMessageOneTime, which checks the target, collects the receivers through the type registry
 * and calls them in component order. A false result there means that the target or the named
 * component is missing; a method that no component has still gives true.
 */
#include "game/presentation/my_message.h"

#include <set>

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

// A null component leaves the name empty, which addresses every component of the object that has
// the method.
MyMessage::MyMessage(stage::GameObject* targetGO, std::string messageName,
                     const stage::Component* component)
    : TargetGO(targetGO),
      MessageName(std::move(messageName)),
      ComponentName(component ? component->Type().name : std::string()) {}

// The value is left behind, so the copy sends no argument unless one is set on it.
MyMessage MyMessage::CopyOf(const MyMessage& msg) {
    MyMessage copy;
    copy.TargetGO = msg.TargetGO;
    copy.MessageName = msg.MessageName;
    copy.ComponentName = msg.ComponentName;
    return copy;
}

bool MyMessage::SendMessage() const {
    // An unset target is skipped quietly here, while SendMessageOneTime warns about a null one.
    if (!TargetGO) return false;
    return SendMessageOneTime(TargetGO.Get(), MessageName, ComponentName, value.Get());
}

bool MyMessage::SendMessageOneTime(stage::GameObject* go, const std::string& message,
                                   const std::string& componentName, stage::Object* value) {
    if (!go) {
        stage::Log::Warning("MyMessage: no target object for '" + message + "'");
        return false;
    }
    if (!componentName.empty() && !go->GetComponent(componentName)) {
        stage::Log::Warning("MyMessage: " + go->Path() + " has no component '" + componentName +
                            "' for '" + message + "'");
        return false;
    }
    // Holds references rather than raw pointers: a called method may destroy a later receiver,
    // whose reference then gives null and is skipped.
    std::vector<stage::Ref<stage::Component>> receivers;
    for (stage::Component* c : Receivers(*go, message, componentName)) receivers.emplace_back(c);
    if (receivers.empty()) {
        // Once per object, method and component: a message in an Update would flood the log.
        static std::set<std::string> told;
        const std::string key = go->Path() + "\n" + message + "\n" + componentName;
        if (told.insert(key).second)
            stage::Log::Warning("MyMessage: nothing on " + go->Path() +
                                (componentName.empty() ? "" : " (" + componentName + ")") +
                                " has a method '" + message + "'; the message does nothing");
        return true;
    }
    // Stays empty when there is no value to pass.
    stage::Value argument;
    if (value) argument = stage::Ref<stage::Object>(value);
    for (auto& r : receivers)
        if (stage::Component* c = r.Get()) c->CallMethod(message, argument);
    return true;
}

bool MyMessage::SendIfReceived(stage::GameObject* go, const std::string& message) {
    // Looks for receivers first, so an object without the method gives false and no warning.
    if (!go || Receivers(*go, message, "").empty()) return false;
    return SendMessageOneTime(go, message, "", nullptr);
}

std::vector<stage::Component*> MyMessage::Receivers(const stage::GameObject& go,
                                                    const std::string& method,
                                                    const std::string& componentName) {
    std::vector<stage::Component*> out;
    for (const auto& c : go.Components()) {
        if (!c->IsAlive() || !c->Type().FindMethod(method)) continue;
        bool named = componentName.empty();
        // Walks up the base types, so the name MusicBtnScript also reaches a SoundFxBtnScript.
        for (const stage::TypeInfo* t = &c->Type(); t && !named; t = t->base)
            named = t->name == componentName;
        if (named) out.push_back(c.get());
    }
    return out;
}

bool MyMessage::SendMessageOneTime(stage::Transform* transform, const std::string& message,
                                   const std::string& componentName, stage::Object* value) {
    // A null transform becomes a null object and gets the same warning and false result.
    return SendMessageOneTime(transform ? transform->GetGameObject() : nullptr, message,
                              componentName, value);
}

}  // namespace wl
