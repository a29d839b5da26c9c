#pragma once
// A receiver of named messages for tests: records the game time of each "Play" and "Done"
// it gets.
#include <string>
#include <utility>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace stage::testing {

class MessageProbe : public Component {
    STAGE_COMPONENT(MessageProbe, Component)
public:
    // (method, game time), oldest first.
    std::vector<std::pair<std::string, float>> received;

    void Play();
    void Done();
    int Count() const { return int(received.size()); }
    float LastTime() const { return received.empty() ? -1 : received.back().second; }
};

}  // namespace stage::testing
