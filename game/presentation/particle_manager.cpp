/*
 * Shows short-lived effects by copying templates held in the manager's arrays. The static calls
 * reach those arrays through Instance(), pick a template by name, by index or at random, and end
 * in CreateCopy, which parents, places and times the copy. The calls by name and at random go
 * through ShowParticleWithTemplate, which also activates the copy and plays its particle systems.
 * Failures to find a template or target are logged and give null, so callers must check the
 * result.
 */
#include "game/presentation/particle_manager.h"

#include "game/common/destroy_by_time.h"
#include "game/common/my_play_sound.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/transform.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(ParticleManager) {
    t.Field("particleArray", &ParticleManager::particleArray)
        .Field("SmallSuccessArray", &ParticleManager::SmallSuccessArray)
        .Field("SuccessArray", &ParticleManager::SuccessArray)
        .Field("BigSuccessArray", &ParticleManager::BigSuccessArray)
        .Field("canvas", &ParticleManager::canvas);
    t.Method("Test", &ParticleManager::Test);
}

namespace {

// Folds ASCII letters only; other bytes pass through unchanged, whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

const stage::GameObject* FindByName(const std::vector<stage::TemplateRef>& list,
                                    const std::string& name) {
    const std::string wanted = Lower(name);
    // Returns the first template in list order whose lowercased name fits, skipping references
    // that resolve to nothing.
    auto first = [&](auto&& fits) -> const stage::GameObject* {
        for (const auto& ref : list)
            if (const stage::GameObject* t = ref.Get(); t && fits(Lower(t->Name()))) return t;
        return nullptr;
    };
    // Exact matches get a full pass before partial ones: for "star", a list of "BigStar" and
    // "Star" gives "Star", although "BigStar" comes first and contains the word.
    if (auto* t = first([&](const std::string& n) { return n == wanted; })) return t;
    if (auto* t = first([&](const std::string& n) { return n.find(wanted) != std::string::npos; }))
        return t;
    // Last resort for this one name: a template with "star" in its name stands in for it.
    if (wanted == Lower(ParticleName::SmallSuccess))
        return first([](const std::string& n) { return n.find("star") != std::string::npos; });
    return nullptr;
}

// False (logged) when there is no target to take the position of.
bool PositionOf(const stage::Transform* t, stage::Vec3& out) {
    if (!t) {
        stage::Log::Warning("ParticleManager: no target for the effect");
        return false;
    }
    out = t->Position();
    return true;
}

}  // namespace

void ParticleManager::Awake() {
    Record(this);
    // A canvas set in scene data is kept. It becomes the parent of effects shown without one.
    if (!canvas) canvas = stage::Canvas::FindCanvasAbove(GetGameObject());
}

stage::GameObject* ParticleManager::CreateCopy(stage::Vec3 position,
                                               const stage::GameObject* templateGO,
                                               stage::Transform* parentTran) {
    if (!templateGO) {
        stage::Log::Warning("ParticleManager: no template to show");
        return nullptr;
    }
    // An explicit parent wins, then the manager's canvas; with neither, the copy is made without a
    // parent.
    stage::GameObject* parent = nullptr;
    if (parentTran) {
        parent = parentTran->GetGameObject();
    } else if (ParticleManager* self = Instance(); self && self->canvas) {
        parent = self->canvas->GetGameObject();
    }
    stage::GameObject* copy = stage::Instantiate(templateGO, parent, false);
    if (!copy) return nullptr;
    // Placed after parenting, so the effect ends up at the requested position whatever the
    // parent's own position.
    copy->GetTransform()->SetPosition(position);
    // Overwrites the time of a template that already carries this component, so copies share one
    // lifetime.
    copy->GetOrAddComponent<DestroyByTime>()->time = kLifetime;
    // A copy of an inactive template never starts its timer; it goes on time all the same.
    if (!copy->ActiveInHierarchy()) stage::Destroy(copy, kLifetime);
    return copy;
}

stage::GameObject* ParticleManager::ShowParticleWithTemplate(stage::Vec3 position,
                                                             const stage::GameObject* templateGO,
                                                             stage::Transform* parentTran,
                                                             bool standardization) {
    stage::GameObject* copy = CreateCopy(position, templateGO, parentTran);
    if (!copy) return nullptr;
    // Otherwise the copy keeps the local scale of its template.
    if (standardization) copy->GetTransform()->SetLocalScale({1, 1, 1});
    // Templates may be inactive, so the copy is switched on before its systems are told to play.
    copy->SetActive(true);
    // Adds a system when the root has none, which is the case for effects whose systems all sit on
    // children.
    copy->GetOrAddComponent<stage::ParticleSystem>()->Play();
    // Effects made of several systems play as one.
    for (stage::ParticleSystem* ps : copy->GetComponentsInChildren<stage::ParticleSystem>())
        ps->Play();
    return copy;
}

stage::GameObject* ParticleManager::Show(stage::Vec3 position, const std::string& name,
                                         stage::Transform* parentTran, bool standardization) {
    // A manager must exist before this call, since its array is the list searched.
    const stage::GameObject* found = FindByName(Instance()->particleArray, name);
    if (!found) {
        stage::Log::Warning("don't have particle :" + name);
        return nullptr;
    }
    return ShowParticleWithTemplate(position, found, parentTran, standardization);
}

stage::GameObject* ParticleManager::Show(stage::Vec3 position, int index,
                                         stage::Transform* parentTran) {
    const auto& list = Instance()->particleArray;
    if (index < 0 || size_t(index) >= list.size()) {
        stage::Log::Error("OutOfRange");
        return nullptr;
    }
    // Goes straight to CreateCopy: unlike the overload by name, it neither activates the copy nor
    // calls Play, so a copy of an inactive template stays inactive.
    return CreateCopy(position, list[size_t(index)].Get(), parentTran);
}

// The pool is passed as a pointer to member so the success calls share one body; poolName serves
// only the log.
stage::GameObject* ParticleManager::ShowRandom(
    const std::vector<stage::TemplateRef> ParticleManager::*pool, const char* poolName,
    stage::Vec3 position) {
    const auto& list = Instance()->*pool;
    if (list.empty()) {
        stage::Log::Warning(std::string("ParticleManager: ") + poolName + " is empty");
        return nullptr;
    }
    // The upper bound is exclusive: three entries give an index from 0 to 2. An empty pool has no
    // valid index, hence the earlier return.
    const auto& pick = list[size_t(stage::Random::Range(0, int(list.size())))];
    // No parent is given, so the effect goes under the manager's canvas, at its template's scale.
    return ShowParticleWithTemplate(position, pick.Get(), nullptr, false);
}

stage::GameObject* ParticleManager::SmallSuccess(stage::Vec3 position) {
    return ShowRandom(&ParticleManager::SmallSuccessArray, "SmallSuccessArray", position);
}
stage::GameObject* ParticleManager::SmallSuccess(stage::Transform* transform) {
    stage::Vec3 p;
    return PositionOf(transform, p) ? SmallSuccess(p) : nullptr;
}
stage::GameObject* ParticleManager::SmallSuccess(stage::GameObject* go) {
    // The conditional has type Transform*, so a null object reaches the transform overload and its
    // warning.
    return SmallSuccess(go ? go->GetTransform() : nullptr);
}

stage::GameObject* ParticleManager::Success(stage::Vec3 position) {
    return ShowRandom(&ParticleManager::SuccessArray, "SuccessArray", position);
}
stage::GameObject* ParticleManager::Success(stage::Transform* transform) {
    stage::Vec3 p;
    return PositionOf(transform, p) ? Success(p) : nullptr;
}
stage::GameObject* ParticleManager::Success(stage::GameObject* go) {
    return Success(go ? go->GetTransform() : nullptr);
}

stage::GameObject* ParticleManager::SmallSuccessEffect(stage::Transform* transform) {
    // Played before the transform is checked, so the sound is heard even when no effect can be
    // shown.
    MyPlaySound::SmallSuccess();
    return SmallSuccess(transform);
}

stage::GameObject* ParticleManager::BigSuccess() {
    // Takes no target: the effect appears at the manager object's own position.
    return ShowRandom(&ParticleManager::BigSuccessArray, "BigSuccessArray",
                      Instance()->GetTransform()->Position());
}

void ParticleManager::Test() {
    // The integer 0 selects the index overload, so this copies the first entry of particleArray to
    // the origin.
    Show(stage::Vec3{0, 0, 0}, 0, nullptr);
}

}  // namespace wl
