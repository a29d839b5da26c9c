#pragma once
// Success effects: copies of particle templates placed at a world position under the UI
// canvas (or a given parent), each destroying itself after 10 s. One manager per scene,
// found or created through Instance(); the static entries use it.
#include <string>
#include <vector>

#include "game/common/singleton.h"
#include "stage/core/math.h"
#include "stage/core/resources.h"

namespace stage {
class Canvas;
class Transform;
}  // namespace stage

namespace wl {

class ParticleName {
public:
    static constexpr const char* SmallSuccess = "SmallSuccess";
    static constexpr const char* Success = "Success";
};

class ParticleManager : public Singleton<ParticleManager> {
    STAGE_COMPONENT(ParticleManager, Singleton<ParticleManager>)
public:
    // Seconds an effect copy lives.
    static constexpr float kLifetime = 10;

    // Named effects for Show by name or index.
    std::vector<stage::TemplateRef> particleArray;
    // Pools the random picks draw from.
    std::vector<stage::TemplateRef> SmallSuccessArray;
    std::vector<stage::TemplateRef> SuccessArray;
    std::vector<stage::TemplateRef> BigSuccessArray;
    // Default parent of the copies; the canvas above the manager when unset.
    stage::Ref<stage::Canvas> canvas;

    // A random template of SmallSuccessArray at a world position. Each entry returns the
    // copy, or null when nothing was created.
    static stage::GameObject* SmallSuccess(stage::Vec3 position);
    static stage::GameObject* SmallSuccess(stage::Transform* transform);
    static stage::GameObject* SmallSuccess(stage::GameObject* go);
    // The small-success effect: SmallSuccess at the transform plus the small-success sound.
    static stage::GameObject* SmallSuccessEffect(stage::Transform* transform);
    // A random template of SuccessArray.
    static stage::GameObject* Success(stage::Vec3 position);
    static stage::GameObject* Success(stage::Transform* transform);
    static stage::GameObject* Success(stage::GameObject* go);
    // A random template of BigSuccessArray at the manager's own position.
    static stage::GameObject* BigSuccess();

    // The template of particleArray found by name, compared in lower case: equal, else
    // containing `name`, else (for "SmallSuccess") containing "star". Logs
    // "don't have particle :" + name when none fits.
    static stage::GameObject* Show(stage::Vec3 position, const std::string& name,
                                   stage::Transform* parentTran = nullptr,
                                   bool standardization = false);
    // Template `index` of particleArray ("OutOfRange" logged past the end); the copy is
    // neither activated nor played by this call.
    static stage::GameObject* Show(stage::Vec3 position, int index,
                                   stage::Transform* parentTran = nullptr);
    // The common creation step: a copy under `parentTran` (else the manager's canvas) at
    // `position`, local scale 1 with `standardization`, a 10 s self-destruct timer,
    // activated and playing.
    static stage::GameObject* ShowParticleWithTemplate(stage::Vec3 position,
                                                       const stage::GameObject* templateGO,
                                                       stage::Transform* parentTran,
                                                       bool standardization);

    // Show((0, 0, 0), 0, none).
    void Test();

protected:
    void Awake() override;

private:
    static stage::GameObject* ShowRandom(
        const std::vector<stage::TemplateRef> ParticleManager::*pool, const char* poolName,
        stage::Vec3 position);
    static stage::GameObject* CreateCopy(stage::Vec3 position, const stage::GameObject* templateGO,
                                         stage::Transform* parentTran);
};

}  // namespace wl
