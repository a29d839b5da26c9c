#pragma once
// How many times a message probe received one method.
#include <algorithm>
#include <string>

#include "tests/support/message_probe.h"

namespace wl::testing {

inline int Received(const stage::testing::MessageProbe* probe, const std::string& method) {
    return probe ? int(std::count_if(probe->received.begin(), probe->received.end(),
                                     [&](const auto& r) { return r.first == method; }))
                 : 0;
}

}  // namespace wl::testing
