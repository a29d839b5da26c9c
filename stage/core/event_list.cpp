/*
 * Reads, writes and runs the calls that content attaches to events: a target object, a component
 * type, a method name and an optional argument. Targets given as paths are left to a deferred
 * fixup, because the object may not be built yet, while clones carry instance ids and are resolved
 * at once. When the event fires, InvokePersistent looks the component up by name and calls the
 * method; a missing target or component is logged and the call skipped.
 */
#include "stage/core/event_list.h"

#include "stage/core/log.h"

namespace stage {

namespace {
// Methods callable on the object itself from event lists.
bool CallObjectMethod(GameObject& o, const std::string& method, const Value& argument) {
    if (method == "SetActive") {
        bool b = false;
        if (!ValueTo(argument, b)) return false;
        o.SetActive(b);
        return true;
    }
    if (method == "Destroy") {
        Destroy(&o);
        return true;
    }
    return false;
}
// Keep this in step with CallObjectMethod: reading checks names here, running uses the other.
bool IsObjectMethod(const std::string& method) {
    return method == "SetActive" || method == "Destroy";
}
}  // namespace

namespace detail {

// The order of the tests decides the type: 3 becomes an int, 3.5 a float, and an integer that
// ToInt refuses is still tried as a float. Two numbers make a Vec2 and three a Vec3. Anything else
// gives an empty Value, which the reader below reports unless the JSON was null.
Value JsonToValue(const Json& j) {
    int i = 0;
    float f[3];
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer() && json::ToInt(j, i)) return i;
    if (json::ToFloat(j, f[0])) return f[0];
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array() && j.size() == 2 && ReadFloats(j, f, 2)) return Vec2{f[0], f[1]};
    if (j.is_array() && j.size() == 3 && ReadFloats(j, f, 3)) return Vec3{f[0], f[1], f[2]};
    return {};
}

// An empty Value becomes null, which JsonToValue turns back into an empty Value when the clone is
// read.
static Json ValueToJson(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* p = std::get_if<Vec2>(&v)) return Json::array({p->x, p->y});
    if (auto* p = std::get_if<Vec3>(&v)) return Json::array({p->x, p->y, p->z});
    return nullptr;
}

void InvokePersistent(const PersistentCall& call, const Value* dynamic) {
    GameObject* o = call.target.Get();
    if (!o) {
        Log::Warning("event list: the target of " + call.component + "." + call.method +
                     " is gone");
        return;
    }
    // An argument written in content wins over the one the event passes. With neither, the call's
    // own unset argument is used.
    const Value& arg = call.hasArgument ? call.argument : (dynamic ? *dynamic : call.argument);
    if (call.component == "GameObject") {
        if (!CallObjectMethod(*o, call.method, arg))
            Log::Error("event list: GameObject." + call.method + " failed on '" + o->Name() + "'");
        return;
    }
    Component* c = o->GetComponent(call.component);
    if (!c) {
        Log::Error("event list: '" + o->Name() + "' has no " + call.component + " for " +
                   call.method);
        return;
    }
    // The result is not needed, as CallMethod logs its own failures.
    c->CallMethod(call.method, arg);
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, DataContext& ctx) {
    if (!j.is_array()) return false;
    out.clear();
    // One slot for each JSON element, made up front, so element i of the data stays call i even
    // when an earlier one is rejected.
    out.resize(j.size());
    std::string field = ctx.field;
    DataContext::Locator outer = ctx.locator;
    DataContext::Locator list = LocatorOr(ctx, &out);
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& e = j[i];
        PersistentCall& call = out[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            ctx.Problem("a call needs {\"target\", \"component\", \"method\"}");
            continue;
        }
        call.method = e["method"].get<std::string>();
        // Without "component" the call goes to the object itself.
        call.component = "GameObject";
        if (e.contains("component") && !json::ToString(e["component"], call.component)) {
            ctx.Problem("\"component\" must be a type name");
            continue;
        }
        if (e.contains("argument")) {
            call.argument = JsonToValue(e["argument"]);
            // Set for an explicit null too, so that null replaces whatever the event passes.
            call.hasArgument = true;
            if (std::holds_alternative<std::monostate>(call.argument) && !e["argument"].is_null())
                ctx.Problem("\"argument\" must be a bool, number, string or [x, y(, z)]");
        }
        if (e.contains("$target")) {  // clone: id of the target
            uint64_t id = 0;
            if (!json::ToUint64(e["$target"], id)) {
                ctx.Problem("\"$target\" must be an instance id");
                continue;
            }
            Object* t = ctx.findId ? ctx.findId(id) : nullptr;
            // When findId yields nothing, the id is looked up among existing objects, so a call to
            // something outside the cloned tree can keep its target.
            if (!t) t = Object::FindById(id);
            call.target = Ref<GameObject>(dynamic_cast<GameObject*>(t));
            continue;
        }
        if (!e.contains("target") || !e["target"].is_string()) {
            ctx.Problem("a call needs \"target\": path");
            continue;
        }
        // Check the component and method once the target exists.
        const TypeInfo* type =
            call.component == "GameObject" ? nullptr : TypeRegistry::Find(call.component);
        // Names are checked against the type registry alone; whether the target really carries the
        // component shows only when the call runs.
        if (call.component != "GameObject" && !type) {
            ctx.Problem("unknown component type '" + call.component + "'");
        } else if (type && !type->FindMethod(call.method)) {
            ctx.Problem("unknown method '" + call.method + "' of " + call.component);
        } else if (!type && !IsObjectMethod(call.method)) {
            ctx.Problem("unknown method '" + call.method + "' of GameObject");
        }
        detail::DeferReference(e["target"], nullptr, ctx, [list, i](Object* o) {
            auto* calls = static_cast<std::vector<PersistentCall>*>(list());
            // The list may have been read again with fewer entries by now: index 2 in a list of 2
            // is left alone.
            if (calls && i < calls->size())
                (*calls)[i].target = Ref<GameObject>(dynamic_cast<GameObject*>(o));
        });
    }
    // The context is shared, so the field and locator go back to what the caller had set.
    ctx.field = field;
    ctx.locator = std::move(outer);
    return true;
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, DataContext&) {
    Json a = Json::array();
    for (const auto& c : calls) {
        Json e{{"component", c.component}, {"method", c.method}};
        // A call whose target is gone is written with id 0.
        e["$target"] = c.target ? c.target->InstanceId() : 0;
        if (c.hasArgument) e["argument"] = ValueToJson(c.argument);
        a.push_back(e);
    }
    return a;
}

}  // namespace detail
}  // namespace stage
