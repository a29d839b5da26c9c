#pragma once
// DontDestoryGO (sic): "don't destroy the game object" when the scene changes.
//
// Keeps its object alive across scene changes; at most one object per key lives in a run.
#include <string>
#include <vector>

#include "stage/core/type_registry.h"

namespace wl {

class DontDestoryGO : public stage::Component {
    STAGE_COMPONENT(DontDestoryGO, stage::Component)
public:
    std::string keyName;
    static std::vector<std::string> keyNameList;

protected:
    void Awake() override;
};

}  // namespace wl
