/*
 * Opens the scroll once, accepts a closing press only after the delayed button has appeared, then
 * reports to the chapter manager. The steps are chained by Invoke, which takes method names as
 * strings, so those strings must match the names registered below.
 */
#include "game/chapters/chapter3/scroll_reading.h"

#include "game/chapters/chapter3/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/panel_switch.h"
#include "game/presentation/view_item_display.h"

namespace wl {

STAGE_REGISTER(Lv3JuanZhouGameCtrl) {
    t.Field("closeBtn", &Lv3JuanZhouGameCtrl::closeBtn);
    t.Method("Play", &Lv3JuanZhouGameCtrl::Play)
        .Method("ShowCloseBtn", &Lv3JuanZhouGameCtrl::ShowCloseBtn)
        .Method("Finish", &Lv3JuanZhouGameCtrl::Finish)
        .Method("FinishInvoke", &Lv3JuanZhouGameCtrl::FinishInvoke);
}

void Lv3JuanZhouGameCtrl::Start() {
    if (closeBtn)
        closeBtn->GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
            [this] {
                // The listener is attached in Start, long before the button shows, so closable_
                // makes a press during the first 2 s after Play do nothing.
                if (closable_) Finish();
            },
            this);
}

void Lv3JuanZhouGameCtrl::Play() {
    if (played_) return;
    played_ = true;
    ShowPanel(GetGameObject());
    Lv3GameManager::Instance()->HideView2();
    Invoke("ShowCloseBtn", kCloseBtnDelay);
}

void Lv3JuanZhouGameCtrl::ShowCloseBtn() {
    closable_ = true;
    if (closeBtn) closeBtn->Show();
}

void Lv3JuanZhouGameCtrl::Finish() {
    // Later calls stop here but are still counted, so FinishCount() can exceed 1.
    if (finishCount_++ > 0) return;
    MyPlaySound::Play("小升级");
    HidePanel(GetGameObject());
    Invoke("FinishInvoke", 1.5f);
}

void Lv3JuanZhouGameCtrl::FinishInvoke() {
    Lv3GameManager::Instance()->JuanZhouGameOver();
}

}  // namespace wl
