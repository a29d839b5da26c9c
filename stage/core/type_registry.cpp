/*
 * Keeps the table of described types and the untemplated half of reading and writing their fields
 * as JSON. Lookups by name go from a type up through its bases, while writing lists base fields
 * first. Readers report bad data to the context and carry on with the rest. References are not
 * resolved while reading: they are queued on the context and looked up when it runs its deferred
 * work, by which time the objects they name should exist.
 */
#include "stage/core/type_registry.h"

#include <map>

#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace stage {

// The nearest type wins: a field of a derived type hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The pointers refer into each type's own `fields` vector, so they hold only while no field is
// added to it.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

namespace TypeRegistry {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    // Created on first use, because types register during static initialisation in no fixed order
    // across source files, and never destroyed, so lookups still work while the program exits.
    static auto* types = new std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>();
    return *types;
}
}  // namespace

const TypeInfo* Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> All() {
    std::vector<const TypeInfo*> out;
    for (const auto& kv : Types()) out.push_back(kv.second.get());
    return out;
}

TypeInfo& Add(std::unique_ptr<TypeInfo> info) {
    // The table owns the TypeInfo through a pointer, so the returned reference stays valid as
    // other types are added.
    auto& slot = Types()[info->name];
    if (slot) Log::Error("TypeRegistry: type '" + info->name + "' is registered twice");
    slot = std::move(info);
    return *slot;
}
}  // namespace TypeRegistry

namespace detail {

// The length must match exactly. On failure `out` may already be partly filled, so the vector and
// colour readers pass a scratch array and copy it only on success.
bool ReadFloats(const Json& j, float* out, int count) {
    if (!j.is_array() || int(j.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!json::ToFloat(j[size_t(i)], out[i])) return false;
    }
    return true;
}

bool ReadEnum(const Json& j, const std::vector<std::pair<const char*, int>>& names, int& out) {
    // A number is accepted without a check against the names, which lets values that WriteEnum
    // wrote as numbers be read back.
    if (j.is_number()) return json::ToInt(j, out);
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    for (const auto& [name, value] : names)
        if (s == name) {
            out = value;
            return true;
        }
    return false;
}

Json WriteEnum(int value, const std::vector<std::pair<const char*, int>>& names) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return value;
}

bool ReadRecord(const TypeInfo& type, void* self, const Json& j, DataContext& ctx) {
    if (!j.is_object()) return false;
    // Each key's path is built from this saved prefix, not from the previous key: under
    // "items[2]", key "speed" becomes "items[2].speed".
    std::string field = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        ctx.field = field + "." + it.key();
        if (!f) {
            ctx.Problem("unknown field of " + type.name);
            continue;
        }
        // A bad value is reported but does not fail the record; only a non-object returns false.
        if (!f->read(self, it.value(), ctx)) ctx.Problem("expected " + f->kind);
    }
    ctx.field = field;
    return true;
}

Json WriteRecord(const TypeInfo& type, const void* self, DataContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(self, ctx);
    return out;
}

void DeferReference(const Json& j, const TypeInfo* wanted, DataContext& ctx,
                    std::function<void(Object*)> assign) {
    // Copy what the fixup needs: the context's position moves on.
    std::string file = ctx.file, objectPath = ctx.objectPath, field = ctx.field;
    // The context is captured by reference and must outlive the deferred call; the rest is held by
    // value.
    ctx.Defer([j, wanted, &ctx, assign = std::move(assign), file, objectPath, field] {
        // Reports at the place where the reference was read, then puts the context's current
        // position back.
        auto problem = [&](const std::string& what) {
            std::string f = ctx.file, o = ctx.objectPath, fl = ctx.field;
            ctx.file = file;
            ctx.objectPath = objectPath;
            ctx.field = field;
            ctx.Problem(what);
            ctx.file = f;
            ctx.objectPath = o;
            ctx.field = fl;
        };
        Object* target = nullptr;
        std::string componentName;
        if (j.is_object() && j.contains("$id")) {
            uint64_t id = 0;
            if (!json::ToUint64(j["$id"], id)) {
                problem("\"$id\" must be an instance id");
                return assign(nullptr);
            }
            // The context's own lookup goes first, so it can map an id to another object before
            // the search among live objects.
            target = ctx.findId ? ctx.findId(id) : nullptr;
            if (!target) target = Object::FindById(id);
            if (!target) return assign(nullptr);  // the original is gone
            // The id may name a game object where a component is wanted; then one of its
            // components of that type stands in, or null if it has none.
            if (auto* go = dynamic_cast<GameObject*>(target); go && wanted) {
                target = nullptr;
                for (const auto& c : go->Components())
                    if (c->Type().IsA(*wanted)) target = c.get();
            }
            return assign(target);
        }
        std::string path;
        // A plain string is the object's path alone; the object form may also name a component.
        if (j.is_string()) {
            path = j.get<std::string>();
        } else {
            if (!j.contains("object") || !j["object"].is_string()) {
                problem("reference needs \"object\": path");
                return assign(nullptr);
            }
            path = j["object"].get<std::string>();
            if (j.contains("component") && j["component"].is_string())
                componentName = j["component"].get<std::string>();
        }
        GameObject* go = ctx.findPath ? ctx.findPath(path) : nullptr;
        if (!go) {
            problem("dangling reference: no object at '" + path + "'");
            return assign(nullptr);
        }
        if (!componentName.empty()) {
            Component* c = go->GetComponent(componentName);
            if (!c) {
                problem("'" + path + "' has no " + componentName);
                return assign(nullptr);
            }
            // A named component must also fit the type of the reference; a derived type passes, as
            // IsA follows the bases.
            if (wanted && !c->Type().IsA(*wanted)) {
                problem("'" + path + "': " + componentName + " is not a " + wanted->name);
                return assign(nullptr);
            }
            return assign(c);
        }
        // With no component named, the first living one of the wanted type is taken, in the
        // object's component order.
        if (wanted) {
            Component* found = nullptr;
            for (const auto& c : go->Components())
                if (c->IsAlive() && c->Type().IsA(*wanted)) {
                    found = c.get();
                    break;
                }
            if (!found) {
                problem("'" + path + "' has no " + wanted->name);
                return assign(nullptr);
            }
            return assign(found);
        }
        assign(go);
    });
}

}  // namespace detail
}  // namespace stage
