#pragma once
// Finding scene objects and children by a name, its lower case and expanded forms
// ("Door" -> "Door_Button", "Door_Btn", "door_button", ...).
#include <string>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"

namespace wl {

class ObjectSelecter {
public:
    // The active object of that name in the loaded scenes, else of its lower case.
    static stage::GameObject* Find(const std::string& name);
    // name + "_" + each suffix in order, then the same names in lower case; the first active
    // object found, else null.
    static stage::GameObject* FindWithExpand(const std::string& name,
                                             const std::vector<std::string>& suffixes);
    static stage::GameObject* FindButton(const std::string& name);
    static stage::GameObject* FindTrigger(const std::string& name);
    static stage::GameObject* FindDragItem(const std::string& name);
};

class TransformSelecter {
public:
    // The child of `parent` by that name, else by its lower case; null otherwise.
    static stage::Transform* FindChild(stage::Transform* parent, const std::string& name);
    // FindChild with each name in order; the first hit, else null.
    static stage::Transform* FindWithExpand(stage::Transform* parent,
                                            const std::vector<std::string>& names);
};

}  // namespace wl
