#pragma once
// A receiver of named messages for the interaction tests: counts the calls of each method.
#include "stage/core/type_registry.h"

namespace wl::testing {

class MessageCounter : public stage::Component {
    STAGE_COMPONENT(MessageCounter, stage::Component)
public:
    int done = 0;
    int started = 0;
    void Done() { ++done; }
    void Started() { ++started; }
};

}  // namespace wl::testing
