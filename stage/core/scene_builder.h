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
    std::unique_ptr<GameObject> BuildObject(const Json& desc, const std::string& parentPath);
    std::unique_ptr<GameObject> BuildTemplateInstance(const Json& desc, const std::string& path);
    void ApplyPlacement(GameObject& o, const Json& desc);
    void ApplyComponents(GameObject& o, const Json& list, bool merge);
    void ApplyChildren(GameObject& o, const Json& list, const std::string& path);
    GameObject* FindPath(const std::string& path) const;
    void ReportUnknownKeys(const Json& desc, std::initializer_list<const char*> known);

    DataContext& ctx_;
    std::vector<GameObject*> roots_;
};

}  // namespace stage
