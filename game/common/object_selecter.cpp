/*
 * Looks up scene objects and child transforms by name, trying the exact spelling before the
 * lower-case one. FindButton, FindTrigger and FindDragItem supply suffix lists to FindWithExpand,
 * and the list order decides which object wins when several exist.
 */
#include "game/common/object_selecter.h"

#include "game/common/method_extension_for_transform.h"

namespace wl {

stage::GameObject* ObjectSelecter::Find(const std::string& name) {
    if (stage::GameObject* go = stage::FindObject(name)) return go;
    return stage::FindObject(MethodExtensionForTransform::ToLower(name));
}

stage::GameObject* ObjectSelecter::FindWithExpand(const std::string& name,
                                                  const std::vector<std::string>& suffixes) {
    for (const auto& suffix : suffixes)
        if (stage::GameObject* go = stage::FindObject(name + "_" + suffix)) return go;
    // A separate pass, so an exact match on a late suffix beats a lower-case match on an early
    // one: "Door" with Button and Btn tries Door_Button, Door_Btn, door_button, door_btn.
    for (const auto& suffix : suffixes)
        if (stage::GameObject* go =
                stage::FindObject(MethodExtensionForTransform::ToLower(name + "_" + suffix)))
            return go;
    return nullptr;
}

stage::GameObject* ObjectSelecter::FindButton(const std::string& name) {
    return FindWithExpand(name, {"Button", "Btn"});
}

stage::GameObject* ObjectSelecter::FindTrigger(const std::string& name) {
    return FindWithExpand(name, {"Trigger", "TriggerActivation"});
}

stage::GameObject* ObjectSelecter::FindDragItem(const std::string& name) {
    return FindWithExpand(name, {"DragItem", "Drag"});
}

stage::Transform* TransformSelecter::FindChild(stage::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    if (stage::Transform* t = parent->Find(name)) return t;
    return parent->Find(MethodExtensionForTransform::ToLower(name));
}

stage::Transform* TransformSelecter::FindWithExpand(stage::Transform* parent,
                                                    const std::vector<std::string>& names) {
    // Here each name is tried in both spellings before the next one, unlike the two passes of the
    // suffix search.
    for (const auto& name : names)
        if (stage::Transform* t = FindChild(parent, name)) return t;
    return nullptr;
}

}  // namespace wl
