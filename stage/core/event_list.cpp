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
bool IsObjectMethod(const std::string& method) {
    return method == "SetActive" || method == "Destroy";
}
}  // namespace

namespace detail {

Value JsonToValue(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return Vec2{j[0].get<float>(), j[1].get<float>()};
    if (j.is_array() && j.size() == 3 && j[0].is_number())
        return Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return {};
}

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
    c->CallMethod(call.method, arg);
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, DataContext& ctx) {
    if (!j.is_array()) return false;
    out.clear();
    out.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& e = j[i];
        PersistentCall& call = out[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            ctx.Problem("a call needs {\"target\", \"component\", \"method\"}");
            continue;
        }
        call.method = e["method"].get<std::string>();
        call.component = e.value("component", std::string("GameObject"));
        if (e.contains("argument")) {
            call.argument = JsonToValue(e["argument"]);
            call.hasArgument = true;
        }
        if (e.contains("$target")) {  // clone: id of the target
            uint64_t id = e["$target"].get<uint64_t>();
            Object* t = ctx.findId ? ctx.findId(id) : nullptr;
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
        if (call.component != "GameObject" && !type) {
            ctx.Problem("unknown component type '" + call.component + "'");
        } else if (type && !type->FindMethod(call.method)) {
            ctx.Problem("unknown method '" + call.method + "' of " + call.component);
        } else if (!type && !IsObjectMethod(call.method)) {
            ctx.Problem("unknown method '" + call.method + "' of GameObject");
        }
        Ref<GameObject>* slot = &call.target;
        detail::DeferReference(e["target"], nullptr, ctx, [slot](Object* o) {
            *slot = Ref<GameObject>(dynamic_cast<GameObject*>(o));
        });
    }
    ctx.field = field;
    return true;
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, DataContext&) {
    Json a = Json::array();
    for (const auto& c : calls) {
        Json e{{"component", c.component}, {"method", c.method}};
        e["$target"] = c.target ? c.target->InstanceId() : 0;
        if (c.hasArgument) e["argument"] = ValueToJson(c.argument);
        a.push_back(e);
    }
    return a;
}

}  // namespace detail
}  // namespace stage
