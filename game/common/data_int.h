#pragma once
// Integer tags set by scene data; no behaviour of its own.
#include "stage/core/type_registry.h"

namespace wl {

class DataInt : public stage::Component {
    STAGE_COMPONENT(DataInt, stage::Component)
public:
    int TypeId = 0;
    int Index = 0;
    int intValue1 = 0;
    int intValue2 = 0;
};

}  // namespace wl
