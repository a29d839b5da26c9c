#pragma once
// A component that records its enable, disable and destroy hooks, for the helper tests.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl::testing {

// "object:Hook", oldest first.
std::vector<std::string>& HelperEvents();

class HelperProbe : public stage::Component {
    STAGE_COMPONENT(HelperProbe, stage::Component)
protected:
    void OnEnable() override { HelperEvents().push_back(Name() + ":OnEnable"); }
    void OnDisable() override { HelperEvents().push_back(Name() + ":OnDisable"); }
    void OnDestroy() override { HelperEvents().push_back(Name() + ":OnDestroy"); }
};

}  // namespace wl::testing
