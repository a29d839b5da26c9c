#pragma once
// The pieces both view displays are made of: an item's captured rest state, a group of items
// with its in and out settings, the preset pair names, and the steps both displays share
// (playing one item, switching the colliders of a subtree, canvas groups on demand).
#include <string>
#include <vector>

#include "game/presentation/ui_anim_setting.h"
#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/tween/tween.h"
#include "stage/ui/canvas_group.h"

namespace wl {

// One animated item and its rest state, captured once when its display initialises: every
// in-animation ends there and every out-animation starts there.
struct ItemInfo {
    STAGE_RECORD(ItemInfo)

    stage::Ref<stage::GameObject> go;
    stage::Vec3 startPosition;  // UI position
    stage::Vec3 startRotation;  // local Euler angles
    stage::Vec3 startScale{1, 1, 1};
    float startAlpha = 1;

    // Adds a canvas group to the object when it has none.
    static ItemInfo Capture(stage::GameObject* go);
};

// One group: its items in order and the settings they come in and go out with (a new group
// animates nothing).
struct ViewItem {
    STAGE_RECORD(ViewItem)

    std::vector<stage::Ref<stage::GameObject>> itemObjects;
    std::vector<ItemInfo> itemInfos;
    UIAnimSetting inAnim{UIAnimSettingType::In};
    UIAnimSetting outAnim{UIAnimSettingType::Out};

    // Captures itemInfos afresh from itemObjects (objects that are gone are skipped).
    void Capture();
    // Drops the items whose objects no longer exist.
    void DropDestroyed();
};

enum class DisplayAnimType {
    Move = 0,
    Move2 = 1,
    MoveUp = 2,
    MoveDown = 3,
    MoveRight = 4,
    Fade = 5,
    FadeFast = 6,
    Scale = 7,
};

// Steps shared by ViewDisplay and ViewItemDisplay.
class ViewItemTools {
public:
    // The in and out presets a DisplayAnimType selects.
    static void PresetsOf(DisplayAnimType type, UIAnimSetting& in, UIAnimSetting& out);

    // Builds and starts the move, rotate, scale and fade tweens of `animation` from the
    // item's rest state, each `delayTime` later than its own delay. Returns the one that
    // ends last (the earlier part on a tie), or a dead handle when none was made.
    // Every tween made is appended to `made` when given.
    static stage::Tween PlayAnimation(const ItemInfo& itemInfo, const UIAnimSetting& animation,
                                      float delayTime, bool instantAnimation,
                                      std::vector<stage::Tween>* made = nullptr);

    // Switches the 2D colliders of `parent` and of its subtree, leaving alone the subtree of
    // any child that carries its own ViewDisplay.
    static void ColliderEnable(stage::Transform* parent, bool enable);

    // The object's canvas group, added when missing (null for a null object).
    static stage::CanvasGroup* GetCanvasGroup(stage::GameObject* go);
    static stage::CanvasGroup* GetCanvasGroup(stage::Transform* t);

    static void PlayParticles(stage::GameObject* root);
    static void StopParticles(stage::GameObject* root);
};

}  // namespace wl

STAGE_ENUM(wl::DisplayAnimType, {"Move", 0}, {"Move2", 1}, {"MoveUp", 2}, {"MoveDown", 3},
           {"MoveRight", 4}, {"Fade", 5}, {"FadeFast", 6}, {"Scale", 7})
