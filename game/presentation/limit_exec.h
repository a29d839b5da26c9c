#pragma once
// Lets an action through at most once per interval, per owner and key (against double
// taps). One per scene, found or created by Instance(); its records start empty in every
// scene and keep the entries of owners that were destroyed.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "game/common/singleton.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

struct LimitExecStruct {
    std::string key;
    float lastExecTime = 0;  // game time of the last permitted run
};

// Instance(): the recorded one, else the first in the loaded scenes, else a new one.
class LimitExec : public Singleton<LimitExec> {
    STAGE_COMPONENT(LimitExec, Singleton<LimitExec>)
public:
    // The first request of a key passes; later ones pass once more than `intervalTime`
    // seconds of game time have gone by since the last one that passed. A negative interval
    // lets a key through only once. A missing owner means this LimitExec.
    bool IsUsable(const std::string& key, float intervalTime, const stage::Component* owner);

    // Owner (by instance id, never reused) -> key -> record.
    std::unordered_map<uint64_t, std::map<std::string, LimitExecStruct>> data;

protected:
    void Awake() override { Record(this); }
};

}  // namespace wl
