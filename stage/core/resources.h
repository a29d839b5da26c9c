#pragma once
// Templates and plain data assets loaded by resource path: "Templates/Mark" is
// content/resources/Templates/Mark.json. Templates load once and stay as dormant
// prototypes that Instantiate() copies.
#include <string>
#include <vector>

#include "stage/core/data_context.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace stage {

class GameObject;

class Resources {
public:
    // The prototype of a template (never runs); null, logged, when missing or broken.
    static GameObject* Load(const std::string& path);
    // A copy of the template under `parent` (named as the template + "(Clone)").
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // The JSON of a data asset; false, logged, when missing or broken.
    static bool LoadJson(const std::string& path, Json& out);
    // A data asset read into a registered record type.
    template <class T>
    static bool LoadRecord(const std::string& path, T& out) {
        Json j;
        if (!LoadJson(path, j)) return false;
        DataContext ctx;
        ctx.file = FilePath(path);
        return FieldTraits<T>::Read(j, out, ctx) && ctx.ProblemCount() == 0;
    }
    static bool Exists(const std::string& path);
    // One file name part: not empty, "." or "..", no '/', '\\' or control characters, at most
    // 200 bytes.
    static bool IsPlainName(std::string_view name);
    // Plain names separated by '/'.
    static bool IsPlainPath(const std::string& path);
    // Templates being read right now, outermost first (a template including itself shows here).
    static const std::vector<std::string>& Loading();
    // Further folders searched after content/ (each holds a resources/ folder).
    static void AddSearchRoot(const std::string& dir);
    static std::string FilePath(const std::string& path);
};

// A field naming something to copy: a template by resource path ("Particle/Star") or an
// object of the scene ({"object": "Canvas/Effect"}). Get() is null when neither is there.
struct TemplateRef {
    std::string path;
    Ref<GameObject> object;

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr const char* kKind = "template (resource path or {\"object\": path})";
    static bool Read(const Json& j, TemplateRef& out, DataContext& ctx);
    static Json Write(const TemplateRef& v, DataContext& ctx);
};

}  // namespace stage
