#include "stage/core/run_state.h"

#include <algorithm>
#include <vector>

namespace stage::RunState {
namespace {
std::vector<ResetFn>& Resets() {
    static auto* resets = new std::vector<ResetFn>();  // registered during static init
    return *resets;
}
}  // namespace

bool Register(ResetFn reset) {
    auto& list = Resets();
    if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
    return true;
}

void ResetAll() {
    // By index: a reset may register another (a template's first use).
    auto& list = Resets();
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

}  // namespace stage::RunState
