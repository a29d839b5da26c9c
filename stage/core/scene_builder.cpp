/*
 * Turns parsed content JSON into a tree of game objects, and copies such trees for template
 * instances. Build makes each top-level object through BuildObject, which applies placement, then
 * components, then children, and calls itself for every child; a "template" key leads to a cloned
 * prototype that is then adjusted by the same steps. Problems are recorded in the shared context
 * together with the current file, object path and field, and building goes on with what is usable.
 * References are settled by the context's fixups once the whole tree exists.
 */
#include "stage/core/scene_builder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "stage/core/content_limits.h"
#include "stage/core/game_object.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

SceneBuilder::SceneBuilder(DataContext& ctx) : ctx_(ctx) {
    // The lambda holds `this`, so the context must not call findPath after the builder is gone.
    ctx_.findPath = [this](const std::string& path) { return FindPath(path); };
}

bool SceneBuilder::Parse(const std::string& text, Json& out, std::string& error) {
    return ParseJson(text, out, error);
}

bool SceneBuilder::ParseFile(const std::string& path, Json& out, std::string& error) {
    return ReadJsonFile(path, out, error);
}

// Searches the roots built so far. "Dialogue/Panel" picks a root named "Dialogue" and asks it for
// the child "Panel"; if that fails, the next root with the same name is tried. Null when nothing
// matches.
GameObject* SceneBuilder::FindPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->Name() != first) continue;
        if (slash == std::string::npos) return r;
        if (GameObject* g = r->FindChild(std::string_view(path).substr(slash + 1))) return g;
    }
    return nullptr;
}

// Returns the objects that could be built, so a non-empty result does not mean a clean load;
// callers look at the context's problem count for that.
std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const Json& data) {
    std::vector<std::unique_ptr<GameObject>> out;
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        ctx_.objectPath.clear();
        ctx_.field.clear();
        ctx_.Problem("expected {\"objects\": [...]}");
        return out;
    }
    for (const auto& desc : data["objects"]) {
        auto o = BuildObject(desc, "", 0);
        if (!o) continue;
        // `roots_` keeps plain pointers for FindPath while ownership goes to the caller. The
        // pointer is taken before the move and stays valid as long as the returned list keeps the
        // object.
        roots_.push_back(o.get());
        out.push_back(std::move(o));
    }
    // Runs after the loop because FindPath sees a root only once it is in `roots_`; earlier, a
    // path to an object further down the file would not be found.
    ctx_.RunFixups();
    return out;
}

// [x, y] or [x, y, z]; z is 0 when missing.
static bool ReadPoint(const Json& j, Vec3& out) {
    // A throwaway context: the callers act on the returned flag and report the problem under their
    // own field name.
    DataContext unused;
    return FieldTraits<Vec3>::Read(j, out, unused);
}

// One number scales all axes alike, and a pair leaves z at 1: 2 gives (2, 2, 2) and [2, 3] gives
// (2, 3, 1). On failure `ok` is false and the returned value is not meant to be applied.
static Vec3 ReadScale(const Json& j, bool& ok) {
    ok = true;
    float s = 1;
    if (json::ToFloat(j, s)) return {s, s, s};
    float f[3] = {1, 1, 1};
    if (j.is_array() && j.size() == 2 && detail::ReadFloats(j, f, 2)) return {f[0], f[1], 1};
    if (detail::ReadFloats(j, f, 3)) return {f[0], f[1], f[2]};
    ok = false;
    return Vec3::One();
}

// Applies the "rect" or "transform" block of `desc`. Keys that are not listed keep their present
// value, which lets a template instance change one part of its prototype's placement.
void SceneBuilder::ApplyPlacement(GameObject& o, const Json& desc) {
    Transform* t = o.GetTransform();
    // Null for a plain object; this one test decides which block and which keys are accepted
    // below.
    auto* rt = o.GetRectTransform();
    const char* key = rt ? "rect" : "transform";
    // A block of the wrong kind is reported but does not stop the right one from being applied
    // when both are given.
    if (desc.contains(rt ? "transform" : "rect")) {
        ctx_.field = rt ? "transform" : "rect";
        ctx_.Problem(rt ? "a UI object takes \"rect\", not \"transform\""
                        : "a plain object takes \"transform\", not \"rect\"");
    }
    if (!desc.contains(key)) return;
    const Json& p = desc[key];
    if (!p.is_object()) {
        ctx_.field = key;
        ctx_.Problem("expected an object");
        return;
    }
    for (auto it = p.begin(); it != p.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        ctx_.field = std::string(key) + "." + k;
        bool ok = true;
        float f[3] = {0, 0, 0};
        if (k == "rotation") {
            // A single number is a turn about z, the usual case in 2D: 90 becomes the angles (0,
            // 0, 90). A list of three sets all axes.
            if (json::ToFloat(v, f[2]))
                t->SetLocalEulerAngles({0, 0, f[2]});
            else if (detail::ReadFloats(v, f, 3))
                t->SetLocalEulerAngles({f[0], f[1], f[2]});
            else
                ok = false;
        } else if (k == "scale") {
            // Set only when the value was readable, so a bad value leaves the scale as it was.
            Vec3 s = ReadScale(v, ok);
            if (ok) t->SetLocalScale(s);
        } else if (!rt && k == "position") {
            Vec3 p;
            ok = ReadPoint(v, p);
            if (ok) t->SetLocalPosition(p);
        } else if (rt && (k == "anchorMin" || k == "anchorMax" || k == "pivot" || k == "size")) {
            if (detail::ReadFloats(v, f, 2)) {
                Vec2 val{f[0], f[1]};
                if (k == "anchorMin") rt->anchorMin = val;
                if (k == "anchorMax") rt->anchorMax = val;
                if (k == "pivot") rt->pivot = val;
                if (k == "size") rt->sizeDelta = val;
            } else {
                ok = false;
            }
        } else if (rt && k == "stretch") {
            if (!v.is_boolean()) {
                ok = false;
            } else if (v.get<bool>()) {
                // Anchors at the parent's two opposite corners with no extra size make the rect
                // fill its parent. `false` is accepted and changes nothing.
                rt->anchorMin = {0, 0};
                rt->anchorMax = {1, 1};
                // Looks for "size" in the whole block, not just among the keys read so far, so a
                // given size survives whichever of the two comes first.
                if (!p.contains("size")) rt->sizeDelta = {0, 0};
            }
        } else if (rt && k == "pos") {
            Vec3 p;
            ok = ReadPoint(v, p);
            if (ok) rt->SetAnchoredPosition3D(p);
        } else {
            ctx_.Problem("unknown placement key");
            // Skips the type check below, which would report the same key a second time.
            continue;
        }
        if (!ok) ctx_.Problem("value has the wrong type");
    }
    ctx_.field.clear();
}

// Reads one component entry into a component. Each bad key is reported and skipped, and the others
// still apply; fields that are not mentioned keep their value.
void SceneBuilder::ReadFields(Component& component, const Json& desc, DataContext& ctx) {
    const TypeInfo& type = component.Type();
    // The fields are read with an empty locator, and the caller's one is put back at the end. An
    // early return added between the two would lose it.
    DataContext::Locator outer = std::exchange(ctx.locator, {});
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& k = it.key();
        // Already used by ApplyComponents to choose the component.
        if (k == "type") continue;
        ctx.field = type.name + "." + k;
        // Belongs to every component rather than to a type's field list, so it is handled before
        // the lookup, which would otherwise report it as unknown.
        if (k == "enabled") {
            if (it.value().is_boolean())
                component.SetEnabled(it.value().get<bool>());
            else
                ctx.Problem("expected bool");
            continue;
        }
        const FieldInfo* f = type.FindField(k);
        if (!f) {
            ctx.Problem("unknown field");
            continue;
        }
        if (!f->read(static_cast<void*>(&component), it.value(), ctx))
            ctx.Problem("expected " + f->kind);
    }
    ctx.field.clear();
    ctx.locator = std::move(outer);
}

// With `merge` false each entry adds a component, so an object may have several of one type. With
// `merge` true an entry changes the existing component of its type, and adds one when there is
// none.
void SceneBuilder::ApplyComponents(GameObject& o, const Json& list, bool merge) {
    if (!list.is_array()) {
        ctx_.field = "components";
        ctx_.Problem("expected a list");
        return;
    }
    std::vector<const TypeInfo*> merged;
    for (const auto& desc : list) {
        ctx_.field = "components";
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            ctx_.Problem("a component needs \"type\"");
            continue;
        }
        std::string typeName = desc["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent) {
            ctx_.Problem("unknown component type '" + typeName + "'");
            continue;
        }
        if (merge) {
            // In a merge, both entries would find the same component and the second would silently
            // write over the first.
            if (std::find(merged.begin(), merged.end(), type) != merged.end()) {
                ctx_.Problem("component type '" + typeName +
                             "' is listed twice; the repeat is skipped");
                continue;
            }
            merged.push_back(type);
        }
        Component* target = nullptr;
        // An object has its transform from construction, so an entry for it sets fields on that
        // one and adds nothing, merge or not. The entry's type must be the transform's own type or
        // a base of it; a rect type on a plain object is refused.
        if (type->IsA(Transform::StaticType())) {
            target = o.GetTransform();
            if (!target->Type().IsA(*type)) {
                ctx_.Problem("the object's transform is not a " + typeName);
                continue;
            }
        } else if (merge) {
            // Matches the exact type, so an entry for a base type does not change a derived
            // component. When the object has several of the type, the last one is the target.
            for (const auto& c : o.Components())
                if (&c->Type() == type) target = c.get();
        }
        if (!target) target = o.AddComponent(*type);
        if (!target) {
            ctx_.Problem("component type '" + typeName + "' cannot be created");
            continue;
        }
        ReadFields(*target, desc, ctx_);
    }
    ctx_.field.clear();
}

// Builds the listed children and appends them after those the object already has, as a template
// instance may. `path` is passed as text because a child has no parent link while it is being
// built.
void SceneBuilder::ApplyChildren(GameObject& o, const Json& list, const std::string& path,
                                 int depth) {
    if (!list.is_array()) {
        ctx_.field = "children";
        ctx_.Problem("expected a list");
        return;
    }
    // `depth` is 0 at the top level, so the children would be level depth + 2.
    if (depth + 2 > limits::kObjectDepth && !list.empty()) {
        ctx_.objectPath = path;
        ctx_.field = "children";
        ctx_.Problem("objects nest deeper than " + std::to_string(limits::kObjectDepth) +
                     "; the children are left out");
        return;
    }
    for (const auto& c : list) {
        auto child = BuildObject(c, path, depth + 1);
        if (!child) continue;
        // Links are set directly, after the child's own subtree is complete. Until then the child
        // cannot be reached from the root, one more reason why references wait for the fixups.
        child->parent_ = &o;
        o.children_.push_back(std::move(child));
    }
}

// Catches misspelt keys, which would otherwise be dropped without a word. It only reports; the
// object is built all the same.
void SceneBuilder::ReportUnknownKeys(const Json& desc, std::initializer_list<const char*> known) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool found = false;
        for (const char* k : known) found |= it.key() == k;
        if (!found) {
            ctx_.field = it.key();
            ctx_.Problem("unknown object key");
        }
    }
}

// Returns null when the entry yields no object, and callers then leave it out. `depth` is 0 for a
// top-level object and grows by one per level.
std::unique_ptr<GameObject> SceneBuilder::BuildObject(const Json& desc,
                                                      const std::string& parentPath, int depth) {
    // A placeholder path for problems found before the name is known: under "Dialogue" it reads
    // "Dialogue/(object)".
    ctx_.objectPath = parentPath.empty() ? "(object)" : parentPath + "/(object)";
    ctx_.field.clear();
    if (!desc.is_object()) {
        ctx_.Problem("expected an object");
        return nullptr;
    }
    // Counts entries over the whole file at all depths, including those that fail later. A
    // template instance counts once here, however many objects it brings.
    if (++objects_ > limits::kObjectsPerFile) {
        // Reported just at the first entry over the limit. With a limit of 3, the fourth entry
        // adds the problem and the fifth is dropped in silence.
        if (objects_ == limits::kObjectsPerFile + 1)
            ctx_.Problem("more than " + std::to_string(limits::kObjectsPerFile) +
                         " objects in one file; the rest are left out");
        return nullptr;
    }
    std::string name =
        desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.objectPath = path;

    // Branches off before the key check, since an instance accepts more keys than a plain object.
    if (desc.contains("template")) return BuildTemplateInstance(desc, path, depth);

    ReportUnknownKeys(desc, {"name", "active", "transform", "rect", "components", "children"});
    if (name.empty()) {
        ctx_.field = "name";
        // Not fatal: the object is built with an empty name.
        ctx_.Problem("an object needs a name");
    }
    // The kind is fixed at construction, so the presence of "rect" has to be checked before
    // anything else is applied. With both blocks present the object is a rect one, and
    // ApplyPlacement reports the "transform".
    auto o = std::unique_ptr<GameObject>(
        new GameObject(name, desc.contains("rect") ? ObjectKind::Rect : ObjectKind::Plain));
    if (desc.contains("active")) {
        if (desc["active"].is_boolean())
            o->activeSelf_ = desc["active"].get<bool>();
        else {
            ctx_.field = "active";
            ctx_.Problem("expected bool");
        }
    }
    ApplyPlacement(*o, desc);
    if (desc.contains("components")) ApplyComponents(*o, desc["components"], false);
    if (desc.contains("children")) ApplyChildren(*o, desc["children"], path, depth);
    return o;
}

// Makes a copy of a prototype and changes it in a fixed order: name and active state, placement,
// components, overrides, then added children. Later steps win where two touch the same value.
std::unique_ptr<GameObject> SceneBuilder::BuildTemplateInstance(const Json& desc,
                                                                const std::string& path,
                                                                int depth) {
    ctx_.field = "template";
    if (!desc["template"].is_string()) {
        ctx_.Problem("expected a resource path");
        return nullptr;
    }
    std::string resource = desc["template"].get<std::string>();
    if (!Resources::IsPlainPath(resource)) {
        ctx_.Problem("'" + resource + "' is not a resource path (names separated by '/')");
        return nullptr;
    }
    // Templates being loaded at this moment, outermost first. If A includes B and B includes A,
    // the list holds A and B when A is asked for again, and the message shows "A -> B -> A".
    // Without this test the loading would not end.
    const auto& loading = Resources::Loading();
    if (std::find(loading.begin(), loading.end(), resource) != loading.end()) {
        std::string chain;
        for (const auto& p : loading) chain += p + " -> ";
        ctx_.Problem("template '" + resource + "' includes itself (" + chain + resource + ")");
        return nullptr;
    }
    if (int(loading.size()) >= limits::kTemplateDepth) {
        ctx_.Problem("templates include templates deeper than " +
                     std::to_string(limits::kTemplateDepth));
        return nullptr;
    }
    // Saved around the load, so that problems found afterwards carry this file and object again,
    // whatever the context holds when Load returns.
    std::string file = ctx_.file, objectPath = ctx_.objectPath;
    GameObject* proto = Resources::Load(resource);
    ctx_.file = file;
    ctx_.objectPath = objectPath;
    if (!proto) {
        ctx_.Problem("no template at resource path '" + resource + "'");
        return nullptr;
    }
    // The prototype itself is not changed, so the adjustments below stay with this instance.
    auto o = Clone(*proto);
    if (desc.contains("name") && desc["name"].is_string())
        o->name_ = desc["name"].get<std::string>();
    ReportUnknownKeys(desc, {"name", "active", "transform", "rect", "components", "children",
                             "template", "overrides"});
    if (desc.contains("active") && desc["active"].is_boolean())
        o->activeSelf_ = desc["active"].get<bool>();
    ApplyPlacement(*o, desc);
    if (desc.contains("components")) ApplyComponents(*o, desc["components"], true);
    if (desc.contains("overrides")) {
        const Json& ov = desc["overrides"];
        if (!ov.is_object()) {
            ctx_.field = "overrides";
            ctx_.Problem("expected an object of paths");
        } else {
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                ctx_.objectPath = path + "/" + it.key();
                // An empty key means the instance itself; other keys are paths below it, such as
                // "Panel/Title".
                GameObject* target = it.key().empty() ? o.get() : o->FindChild(it.key());
                if (!target) {
                    ctx_.field = "overrides";
                    ctx_.Problem("the template has no child '" + it.key() + "'");
                    continue;
                }
                const Json& body = it.value();
                if (!body.is_object()) continue;
                if (body.contains("active") && body["active"].is_boolean())
                    target->activeSelf_ = body["active"].get<bool>();
                // Takes effect at once, so an override handled after this one has to use the new
                // name in its path.
                if (body.contains("name") && body["name"].is_string())
                    target->name_ = body["name"].get<std::string>();
                ApplyPlacement(*target, body);
                if (body.contains("components")) ApplyComponents(*target, body["components"], true);
            }
            ctx_.objectPath = path;
        }
    }
    // Last on purpose: the override paths above reach the template's own children, not the ones
    // added here.
    if (desc.contains("children")) ApplyChildren(*o, desc["children"], path, depth);
    return o;
}

namespace {
// A source component and its copy, remembered so that fields can be copied after the whole tree
// exists.
struct ClonePair {
    const Component* from;
    Component* to;
};
}  // namespace

// Copies a tree in two phases. The first creates all objects and components and notes which copy
// stands for which source id; the second copies field values, with references inside the tree led
// to the copies. The result has no parent and belongs to the caller.
std::unique_ptr<GameObject> SceneBuilder::Clone(const GameObject& original) {
    std::unordered_map<uint64_t, Object*> map;
    std::vector<ClonePair> pairs;

    // A std::function, because the lambda has to call itself for the children.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree =
        [&](const GameObject& src) {
            auto kind = src.GetRectTransform() ? ObjectKind::Rect : ObjectKind::Plain;
            auto o = std::unique_ptr<GameObject>(new GameObject(src.name_, kind));
            o->activeSelf_ = src.activeSelf_;
            // The transform is left out of the field copying below, so its placement is carried
            // over here.
            o->transform_->CopyPlacement(*src.transform_);
            map[src.InstanceId()] = o.get();
            // Mapped by hand because the component loop skips the transform; a reference to a
            // transform inside the tree would otherwise find no copy.
            map[src.transform_->InstanceId()] = o->transform_;
            for (const auto& c : src.components_) {
                // The new object already has its own transform, so copying this one would give it
                // two. Components that are no longer alive are left behind.
                if (c.get() == src.transform_ || !c->IsAlive()) continue;
                // A type without a factory cannot be created here. It gets no map entry either, so
                // findId gives null for its id.
                if (!c->Type().factory) continue;
                auto copy = c->Type().factory();
                copy->enabled_ = c->enabled_;
                Component* raw = copy.get();
                // Set by hand, as the copy goes straight into the list and not through
                // AddComponent. The owner is thus in place before any field is read.
                copy->gameObject_ = o.get();
                o->components_.push_back(std::move(copy));
                map[c->InstanceId()] = raw;
                pairs.push_back({c.get(), raw});
            }
            for (const auto& child : src.children_) {
                if (!child->IsAlive()) continue;
                auto cc = copyTree(*child);
                cc->parent_ = o.get();
                o->children_.push_back(std::move(cc));
            }
            return o;
        };
    auto root = copyTree(original);

    DataContext ctx;
    ctx.cloning = true;
    ctx.findId = [&map](uint64_t id) -> Object* {
        auto it = map.find(id);
        // Null for an id outside the copied tree, which has no counterpart among the copies.
        return it == map.end() ? nullptr : it->second;
    };
    // Must follow the complete tree copy: a field of the root may refer to an object deep below
    // it, whose copy has to be in the map by then.
    for (const auto& p : pairs) {
        for (const FieldInfo* f : p.from->Type().AllFields()) {
            // Values travel as JSON through the same write and read functions as file content, so
            // a registered field needs no copying code of its own. Members that are not registered
            // keep what the factory gave them.
            Json j = f->write(static_cast<const void*>(p.from), ctx);
            f->read(static_cast<void*>(p.to), j, ctx);
        }
    }
    // Has to run before returning, because findId refers to the local map.
    ctx.RunFixups();
    return root;
}

}  // namespace stage
