/*
 * Passes a dropped object along a chain of tween callbacks: Enter starts the turn and the move to
 * the mouth, AtMouth starts the move inside, and Inside hides the bag and schedules the
 * destruction. lastGoods links the steps, since Enter uses it to spot a predecessor and Inside to
 * know what to destroy. The two receivers below are independent of that chain and answer messages
 * with a fade or a bounce.
 */
#include "game/interaction/item_enters_inventory.h"

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ItemEntersInventory) {
    t.Field("Entranc", &ItemEntersInventory::Entranc)
        .Field("Inner", &ItemEntersInventory::Inner)
        .Field("soundName", &ItemEntersInventory::soundName)
        .Field("finishEvent", &ItemEntersInventory::finishEvent)
        .Field("effectPrafab", &ItemEntersInventory::effectPrafab)
        .Field("effectDisplayPos", &ItemEntersInventory::effectDisplayPos);
}
STAGE_REGISTER(ItemAnimPlay) {
    t.Field("display", &ItemAnimPlay::display)
        .Field("hideOnStop", &ItemAnimPlay::hideOnStop)
        .Field("bounce", &ItemAnimPlay::bounce);
    t.Method("AnimPlay", &ItemAnimPlay::AnimPlay).Method("AnimStop", &ItemAnimPlay::AnimStop);
}
STAGE_REGISTER(ItemCarryHand) {
    t.Field("DisplayGoods", &ItemCarryHand::DisplayGoods);
    // These strings are the message names ItemCarry2 sends to its Hand, so both sides have to
    // change together.
    t.Method("ShowItem", &ItemCarryHand::ShowItem).Method("HideItem", &ItemCarryHand::HideItem);
}

void ItemEntersInventory::Start() {
    if (!effectDisplayPos) effectDisplayPos = GetTransform();
}

void ItemEntersInventory::Enter(stage::Transform* item) {
    if (!item) return;
    // Entering the same item again neither destroys it nor fires finishEvent; its moves simply
    // start over.
    if (lastGoods && lastGoods.Get() != item) {
        stage::Destroy(lastGoods->GetGameObject());
        finishEvent.Invoke();
    }
    lastGoods = item;
    // tweener2 holds whichever move is running, so stopping it also drops the pending AtMouth or
    // Inside step of the previous drop.
    tweener1.Kill(false);
    tweener2.Kill(false);
    spin_.Kill(false);
    item->SetParent(GetTransform(), true);
    // The turn lasts 0.2 s, as long as the two 0.1 s moves together, so it ends about when the
    // item is inside.
    tweener1 = stage::Tweens::LocalRotate(item, {0, 0, 0}, kTurnTime);
    // A full turn: two half turns, each adding to the last.
    spin_ = stage::Tweens::LocalRotate(item, {0, 0, 180}, kTurnTime / 2,
                                       stage::RotateMode::FastBeyond360)
                .SetLoops(2, stage::LoopType::Incremental);
    const stage::Vec3 mouth = Entranc ? Entranc->Position() : GetTransform()->Position();
    // Held as a Ref because the item may be destroyed before the move completes; AtMouth tests it
    // again.
    stage::Ref<stage::Transform> held(item);
    tweener2 = stage::Tweens::Move(item, mouth, kMoveTime)
                   .OnComplete([this, held] { AtMouth(held); }, this);
}

void ItemEntersInventory::AtMouth(stage::Ref<stage::Transform> item) {
    if (!soundName.empty()) MyPlaySound::Play(soundName);
    if (stage::GameObject* original = effectPrafab.Get()) {
        stage::GameObject* effect = ObjectTools::CreateEntity(original, effectDisplayPos.Get());
        if (effect) effect->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    // Sound and effect play even when the item is gone; without an item the chain stops here and
    // Inside is not reached.
    if (!item) return;
    item->SetParent(Inner ? Inner.Get() : GetTransform(), true);
    tweener2 = stage::Tweens::LocalMove(item.Get(), {0, 0, 0}, kMoveTime)
                   .OnComplete([this] { Inside(); }, this);
}

// Reached about 0.2 s after Enter. The item lives 0.3 s longer and lastGoods still points to it,
// which is how an Enter in that time can remove it early.
void ItemEntersInventory::Inside() {
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Hide();
    if (!lastGoods) return;
    stage::Destroy(lastGoods->GetGameObject(), kVanishDelay);
    finishEvent.Invoke();
}

void ItemCarryHand::Start() {
    // Hidden at once, without a fade, so that the first ShowItem has something to fade in.
    if (DisplayGoods) MyUGUI::FadeImmediate(DisplayGoods.Get(), 0.0f);
}

void ItemCarryHand::ShowItem() {
    if (DisplayGoods) MyUGUI::Fade(DisplayGoods.Get(), 1.0f, kFadeTime);
}

void ItemCarryHand::HideItem() {
    if (DisplayGoods) MyUGUI::Fade(DisplayGoods.Get(), 0.0f, kFadeTime);
}

void ItemAnimPlay::Start() {
    if (display) MyUGUI::FadeImmediate(display.Get(), 0.0f);
}

void ItemAnimPlay::AnimPlay() {
    if (bounce) MyUGUI::Spring(GetTransform(), 0.2f);
    if (display) MyUGUI::Fade(display.Get(), 1.0f, kFadeTime);
}

void ItemAnimPlay::AnimStop() {
    if (hideOnStop && display) MyUGUI::Fade(display.Get(), 0.0f, kFadeTime);
}

}  // namespace wl
