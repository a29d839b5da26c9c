#pragma once
// A name an object carries for code that sorts things by what they are (a dropped shoe
// tells which shoe it is): {"type": "ObjectInfo", "name": "ShoeRed"}. EditorInitWithSelf
// takes the object's own name, also as an authoring step:
//   wandlight --author FILE Path/To/Shoe ObjectInfo EditorInitWithSelf
#include <string>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class ObjectInfo : public stage::Component {
    STAGE_COMPONENT(ObjectInfo, stage::Component)
public:
    std::string name;

    void EditorInitWithSelf();
};

}  // namespace wl
