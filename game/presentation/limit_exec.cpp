#include "game/presentation/limit_exec.h"

#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(LimitExec) {}

LimitExec* LimitExec::Instance() {
    if (LimitExec* l = instance_.Get()) return l;
    if (LimitExec* found = stage::FindObjectOfType<LimitExec>()) {
        instance_ = found;
        return found;
    }
    stage::GameObject* o = stage::GameObject::Create("(singleton) LimitExec");
    instance_ = o->AddComponent<LimitExec>();
    return instance_.Get();
}

void LimitExec::Awake() {
    if (!instance_) instance_ = this;
}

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
    if (now > it->second.lastExecTime + intervalTime) {
        it->second.lastExecTime = now;
        return true;
    }
    return false;
}

}  // namespace wl
