#pragma once
// Builds objects from scene data and copies object trees. Objects come out detached (in no
// scene, nothing awake); the caller attaches them, which wakes them in hierarchy order.
//
// Scene data (content/scenes/*.scene.json, templates under content/resources/):
//   {"objects": [ OBJECT, ... ]}
//   OBJECT: {"name": "Panel", "active": true,
//            "transform": {"position": [x, y, z], "rotation": z | [x, y, z], "scale": s | [x, y, z]}
//            or "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "stretch": true,
//                        "pivot": [x, y], "pos": [x, y(, z)], "size": [w, h], "rotation", "scale"},
//            "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}],
//            "children": [ OBJECT, ... ]}
//   A template instance: {"template": "Templates/Mark", "name": ..., "rect"/"transform": ...,
//            "components": [...] (fields merged into the template's component of that type, or
//            added), "children": [...] (added), "overrides": {"Child/Path": {"active": false,
//            "components": [...]}}}
//   References are paths from the file's top level: "Canvas/Panel/Button", or
//   {"object": "Canvas/Panel", "component": "Image"}.
//   A template instance lists each component type once; a repeat is reported and skipped.
//
// Limits (stage/core/content_limits.h); beyond one, a problem is reported and the rest loads:
//   JSON nested deeper than 256 levels: the file is refused.
//   objects nested deeper than 64 in a file, templates including templates deeper than 16,
//   or a template that includes itself: the instance or object is left out.
//   more than 20000 objects in one file: the rest are left out.
//   ParticleSystem.maxParticles and a burst's count 0..10000, rateOverTime 0..10000 per s:
//   clamped (a system never emits more than maxParticles allows).
//   PolygonCollider2D.points at most 128, Text.text at most 8192 bytes: cut.
//   Sound clips at most 30 s long (envelope included), music loops at most 300 s, and at most
//   1200 s of sound rendered for one recipe (every note with its release, in every layer and
//   repeat): refused.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "stage/core/data_context.h"

namespace stage {

class GameObject;
class Component;

class SceneBuilder {
public:
    explicit SceneBuilder(DataContext& ctx);

    // Builds every object of `data["objects"]` and resolves references.
    std::vector<std::unique_ptr<GameObject>> Build(const Json& data);

    // Deep copy of `original`: placement, components with their fields, children.
    // References to objects inside the copied tree point at the copies.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);

    // Reads `{"type": ..., fields...}` onto an existing component (scene data rules).
    static void ReadFields(Component& component, const Json& desc, DataContext& ctx);

    // Parses JSON with comments; false with a message on a syntax error.
    static bool Parse(const std::string& text, Json& out, std::string& error);
    static bool ParseFile(const std::string& path, Json& out, std::string& error);

private:
    std::unique_ptr<GameObject> BuildObject(const Json& desc, const std::string& parentPath,
                                            int depth);
    std::unique_ptr<GameObject> BuildTemplateInstance(const Json& desc, const std::string& path,
                                                      int depth);
    void ApplyPlacement(GameObject& o, const Json& desc);
    void ApplyComponents(GameObject& o, const Json& list, bool merge);
    void ApplyChildren(GameObject& o, const Json& list, const std::string& path, int depth);
    GameObject* FindPath(const std::string& path) const;
    void ReportUnknownKeys(const Json& desc, std::initializer_list<const char*> known);

    DataContext& ctx_;
    std::vector<GameObject*> roots_;
    int objects_ = 0;  // objects built from this file so far
};

}  // namespace stage
