/*
 * Keeps the game time of the last permitted run per owner and key, and answers whether the next
 * may go ahead.
 */
#include "game/presentation/limit_exec.h"

#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(LimitExec) {}

bool LimitExec::IsUsable(const std::string& key, float intervalTime,
                         const stage::Component* owner) {
    const stage::Object* who = owner ? static_cast<const stage::Object*>(owner) : this;
    auto& keys = data[who->InstanceId()];
    float now = stage::Time::Now();
    auto it = keys.find(key);
    if (it == keys.end()) {
        keys.emplace(key, LimitExecStruct{key, now});
        return true;
    }
    if (intervalTime < 0) return false;
    // A refused call leaves the time alone: with interval 0.5 and a pass at 10.0, 10.3 is refused
    // and 10.6 passes.
    if (now > it->second.lastExecTime + intervalTime) {
        it->second.lastExecTime = now;
        return true;
    }
    return false;
}

}  // namespace wl
