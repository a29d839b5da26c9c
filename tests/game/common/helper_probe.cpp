/*
 * Holds the one process-wide event list that the probes append to.
 */
#include "tests/game/common/helper_probe.h"

namespace wl::testing {

std::vector<std::string>& HelperEvents() {
    static std::vector<std::string> events;
    return events;
}

STAGE_REGISTER(HelperProbe) {}

}  // namespace wl::testing
