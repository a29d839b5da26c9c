/*
 * Runs the card trick as a chain of timed steps. Play leads through PeopleShow and PlayPlot to
 * PeopleHide, which starts the panel's RepeatedlyDragItemToChange; Finish then closes the panel
 * and, one second later, hands control to Lv3GameManager::CardGameOver. Play, PeopleHide and
 * Finish each act on their first call and ignore repeats. The Lv3DragHide cards work apart from
 * this chain and share one static list, through which a pressed card reaches the others.
 */
#include "game/chapters/chapter3/card_trick.h"

#include <algorithm>

#include "game/chapters/chapter3/chapter_manager.h"
#include "game/chapters/chapter3/heroine.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/trigger_effects.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/panel_switch.h"
#include "game/presentation/view_item_display.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/input/event_system.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(Lv3CardGameCtrl) {
    t.Field("peopleCtrl", &Lv3CardGameCtrl::peopleCtrl)
        .Field("peoplePos", &Lv3CardGameCtrl::peoplePos)
        .Field("plot", &Lv3CardGameCtrl::plot)
        .Field("dragParent", &Lv3CardGameCtrl::dragParent);
    t.Method("Play", &Lv3CardGameCtrl::Play)
        .Method("PeopleHide", &Lv3CardGameCtrl::PeopleHide)
        .Method("Finish", &Lv3CardGameCtrl::Finish)
        .Method("PeopleShow", &Lv3CardGameCtrl::PeopleShow)
        .Method("PlayPlot", &Lv3CardGameCtrl::PlayPlot)
        .Method("CardsOn", &Lv3CardGameCtrl::CardsOn)
        .Method("FinishInvoke", &Lv3CardGameCtrl::FinishInvoke);
}

// The cards ignore the pointer from the start, and CardsOn lifts this after the dialogue.
void Lv3CardGameCtrl::Start() {
    if (dragParent) dragParent->blocksRaycasts = false;
}

void Lv3CardGameCtrl::Play() {
    if (played_) return;
    played_ = true;
    ShowPanel(GetGameObject());
    Invoke("PeopleShow", 1);
}

void Lv3CardGameCtrl::PeopleShow() {
    if (peopleCtrl && peoplePos) {
        stage::Transform* people = peopleCtrl->GetTransform();
        people->SetParent(peoplePos.Get(), false);
        people->SetLocalPosition({0, 0, 0});
        // Setting the alpha to 0 first makes her fade in from nothing even if she was visible
        // before. The 0.5 s fade ends just as PlayPlot is due.
        MyUGUI::FadeImmediate(people, 0.0f);
        MyUGUI::Fade(people, 1.0f, 0.5f);
    }
    Invoke("PlayPlot", 0.5f);
}

void Lv3CardGameCtrl::PlayPlot() {
    // Without a dialogue no end message would come, so the trick moves on by itself.
    if (!plot) {
        PeopleHide();
        return;
    }
    plot->finMsg = MyMessage(GetGameObject(), "PeopleHide", this);
    plot->Play();
}

void Lv3CardGameCtrl::PeopleHide() {
    // A repeated end message would otherwise blow the smoke and start the drag game again.
    if (hidden_) return;
    hidden_ = true;
    if (peopleCtrl) peopleCtrl->SmokeHide();
    if (auto* game = GetGameObject()->GetComponent<RepeatedlyDragItemToChange>()) game->Play();
    Invoke("CardsOn", kCardsDelay);
}

void Lv3CardGameCtrl::CardsOn() {
    if (dragParent) dragParent->blocksRaycasts = true;
}

void Lv3CardGameCtrl::Finish() {
    // The first call sees 0 and passes; later ones still raise the counter that FinishCount()
    // returns.
    if (finishCount_++ > 0) return;
    if (auto* game = GetGameObject()->GetComponent<RepeatedlyDragItemToChange>()) game->AnimStop();
    HidePanel(GetGameObject());
    Invoke("FinishInvoke", 1);
}

void Lv3CardGameCtrl::FinishInvoke() {
    Lv3GameManager::Instance()->CardGameOver();
}

// ---- Lv3DragHide -------------------------------------------------------------------------

STAGE_REGISTER(Lv3DragHide) {
    t.Field("isTouching", &Lv3DragHide::isTouching);
    t.Method("Register", &Lv3DragHide::Register);
}

void Lv3DragHide::Start() {
    Invoke("Register", kRegisterDelay);
}

void Lv3DragHide::Register() {
    // Dead entries are dropped before the search, and a card already listed is not added twice.
    std::erase_if(items_, [](const stage::Ref<Lv3DragHide>& item) { return !item; });
    if (std::find(items_.begin(), items_.end(), stage::Ref<Lv3DragHide>(this)) == items_.end())
        items_.emplace_back(this);
    GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { Pressed(); }, this);
}

void Lv3DragHide::Pressed() {
    FadeImages(0, true);
    isTouching = true;
}

// The release is polled over all pointers, not taken from the card, so it is noticed wherever the
// finger lifts. With two fingers down the cards come back when both are up.
void Lv3DragHide::Update() {
    if (!isTouching || stage::EventSystem::IsAnyPointerDown()) return;
    isTouching = false;
    FadeImages(1, false);
}

void Lv3DragHide::FadeImages(float alpha, bool others) {
    for (const auto& item : items_) {
        if (!item || (others && item.Get() == this)) continue;
        for (auto* image : item->GetGameObject()->GetComponentsInChildren<stage::Image>())
            stage::Tweens::Fade(image, alpha, kFade);
    }
}

// The list is static and outlives each card, so a card removes its own entry here.
void Lv3DragHide::OnDestroy() {
    std::erase_if(items_, [this](const stage::Ref<Lv3DragHide>& item) { return !item || item.Get() == this; });
}

}  // namespace wl
