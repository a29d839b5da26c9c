/*
 * Copies an object tree, renames the copy and gives it an owner in the active scene before moving
 * it under a parent. The position overload builds on the first one and passes its null result
 * through.
 */
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/lifecycle.h"
#include "stage/core/scene.h"
#include "stage/core/scene_builder.h"
#include "stage/core/transform.h"

namespace stage {

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) return nullptr;
    Engine& engine = Engine::Current();
    Vec3 worldPos = original->GetTransform()->Position();
    Quat worldRot = original->GetTransform()->Rotation();
    auto copy = SceneBuilder::Clone(*original);
    GameObject* raw = copy.get();
    raw->SetName(original->Name() + "(Clone)");
    if (parent) {
        // Attach through the scene root first so SetParent has an owner to move from.
        engine.Scenes().ActiveScene()->AddRoot(std::move(copy));
        raw->SetParent(parent, false);
    } else {
        engine.Scenes().ActiveScene()->AddRoot(std::move(copy));
        // SetParent ends with its own Refresh, so only the root case needs one here.
        engine.Objects().Refresh(*raw);
    }
    // Scale is not restored, only position and rotation.
    if (worldPositionStays) {
        raw->GetTransform()->SetPosition(worldPos);
        raw->GetTransform()->SetRotation(worldRot);
    }
    return raw;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, GameObject* parent) {
    GameObject* copy = Instantiate(original, parent, false);
    // Set after parenting, so the position is a world position whatever the parent's transform.
    if (copy) copy->GetTransform()->SetPosition(position);
    return copy;
}

}  // namespace stage
