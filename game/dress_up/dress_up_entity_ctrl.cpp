/*
 * Shows and hides one garment. A plain garment is just switched active or inactive, while one with
 * an ImageChange is painted in or out, with Hide2Display as the direction and completion as the
 * progress. Show picks its step from these two values. The plain garment asks modelManager for its
 * effect at once; the painted one gets it through the finish message that Init sets up.
 * MutuallyExclusiveDressUpItem holds two lists of kinds and sorts them around a given kind.
 */
#include "game/dress_up/dress_up_entity_ctrl.h"

#include <algorithm>
#include <cmath>

#include "game/common/my_play_sound.h"
#include "game/dress_up/dress_up_data_item.h"
#include "game/dress_up/dress_up_screen.h"
#include "game/interaction/image_change.h"
#include "stage/core/game_object.h"

namespace wl {

STAGE_REGISTER(DressUpEntityCtrl) {
    t.Field("modelManager", &DressUpEntityCtrl::modelManager);
    t.Method("Init", &DressUpEntityCtrl::Init)
        .Method("Show", &DressUpEntityCtrl::Show)
        .Method("ShowImmediate", &DressUpEntityCtrl::ShowImmediate)
        .Method("Clear", &DressUpEntityCtrl::Clear)
        .Method("ShowParticle", &DressUpEntityCtrl::ShowParticle);
}

ImageChange* DressUpEntityCtrl::Painting() const {
    return GetGameObject()->GetComponent<ImageChange>();
}

bool DressUpEntityCtrl::isImageChange() const {
    return Painting() != nullptr;
}

// A painted garment counts as showing when it is fully painted in; at completion 0.5 it is active,
// yet this returns false.
bool DressUpEntityCtrl::IsShowing() const {
    const bool active = GetGameObject()->ActiveSelf();
    ImageChange* paint = Painting();
    if (!paint) return active;
    return active && paint->Hide2Display && paint->completion >= 1;
}

// The message names the class and method as strings, so they must match the registration above.
void DressUpEntityCtrl::Init() {
    if (ImageChange* paint = Painting())
        paint->finishMessage =
            MyMessage(GetGameObject(), "ShowParticle", "DressUpEntityCtrl", nullptr);
}

void DressUpEntityCtrl::AskForEffect() {
    if (modelManager) modelManager->ShowParticle(GetGameObject());
}

void DressUpEntityCtrl::Show(bool value) {
    stage::GameObject* go = GetGameObject();
    ImageChange* paint = Painting();
    if (value) {
        if (!paint) {
            AskForEffect();
            MyPlaySound::Play("换装小件");
        } else if (paint->Hide2Display) {
            if (paint->completion > 0) paint->DisplayOriginColor();
        } else {
            // The garment was being painted out, so the direction turns. Near zero completion it
            // gets its full colour directly; otherwise the painting is set up again with Init.
            paint->Hide2Display = true;
            if (std::fabs(paint->completion) < 0.01f)
                paint->DisplayOriginColor();
            else
                paint->Init();
        }
        go->SetActive(true);
        return;
    }
    if (!go->ActiveSelf()) return;
    if (!paint) {
        go->SetActive(false);
        return;
    }
    // Both values are copied first, because the branch below changes Hide2Display and calls Init
    // before c is tested again.
    const float c = paint->completion;
    const bool h = paint->Hide2Display;
    if (h && c > 0) {
        paint->Hide2Display = false;
        paint->Init();
        // Hiding at completion 0.5 turns the painting round and asks for the effect; at 1 it turns
        // round without it.
        if (c < 1) AskForEffect();
    } else if (h || c > 0) {
        go->SetActive(false);
    }
}

void DressUpEntityCtrl::ShowImmediate() {
    GetGameObject()->SetActive(true);
    if (ImageChange* paint = Painting()) {
        paint->Hide2Display = true;
        paint->DisplayOriginColor();
    }
}

// Returns the kind to wearing nothing: the "Clear" picture is shown and other garments are hidden,
// both without painting. An object without a DressUpDataItem is treated as an ordinary garment.
void DressUpEntityCtrl::Clear() {
    auto* item = GetGameObject()->GetComponent<DressUpDataItem>();
    if (item && item->isClearItem())
        ShowImmediate();
    else
        GetGameObject()->SetActive(false);
}

void DressUpEntityCtrl::ShowParticle() {
    ImageChange* paint = Painting();
    // The direction test keeps a finished painting out from giving an effect.
    if (modelManager && paint && paint->Hide2Display) modelManager->ShowParticle(GetGameObject());
}

STAGE_REGISTER(MutuallyExclusiveDressUpItem) {
    t.Field("type1List", &MutuallyExclusiveDressUpItem::type1List)
        .Field("type2List", &MutuallyExclusiveDressUpItem::type2List);
}

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

bool MutuallyExclusiveDressUpItem::Contain(const std::string& typeName) const {
    return Holds(type1List, typeName) || Holds(type2List, typeName);
}

// A kind in neither list is treated like one of type2List, so ask Contain first. A kind in both
// goes with type1List. sameList includes the kind itself, so a caller walking it meets typeName
// too.
void MutuallyExclusiveDressUpItem::GetList(const std::string& typeName,
                                           std::vector<std::string>& sameList,
                                           std::vector<std::string>& difList) const {
    const bool first = Holds(type1List, typeName);
    sameList = first ? type1List : type2List;
    difList = first ? type2List : type1List;
}

}  // namespace wl
