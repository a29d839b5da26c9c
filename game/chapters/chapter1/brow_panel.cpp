/*
 * Opens and closes the panel through the ViewDisplay on its own object, plays a hair's one-time
 * removal, and swings the two halves of a tool with rotation tweens. The three components do not
 * call one another here; they are reached through their registered methods. Panel closing and hair
 * removal ignore repeated calls, while the tool may be restarted at any time because both its
 * entry points kill the stored tweens first.
 */
#include "game/chapters/chapter1/brow_panel.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/item_watchers.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(XiuMeiGameCtrl) {
    t.Field("itemDrag2Trigger", &XiuMeiGameCtrl::itemDrag2Trigger).Field("finMsg", &XiuMeiGameCtrl::finMsg);
    t.Method("Play", &XiuMeiGameCtrl::Play).Method("Finish", &XiuMeiGameCtrl::Finish);
}
STAGE_REGISTER(MeiMaoItem) {
    t.Method("AnimPlay", &MeiMaoItem::AnimPlay).Method("Remove", &MeiMaoItem::Remove);
}
STAGE_REGISTER(HandCtrl) {
    t.Field("n0", &HandCtrl::n0).Field("n1", &HandCtrl::n1).Field("time", &HandCtrl::time);
    t.Method("AnimPlay", &HandCtrl::AnimPlay).Method("AnimStop", &HandCtrl::AnimStop);
}

void XiuMeiGameCtrl::Play() {
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Show();
}

void XiuMeiGameCtrl::Finish() {
    // Every call is counted but only the first acts: after three calls FinishCount() is 3 and
    // finMsg was sent once.
    if (finishCount_++ > 0) return;
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Hide();
    if (!finMsg.SendMessage()) stage::Log::Warning("XiuMeiGameCtrl: " + Name() + ": finMsg not sent");
}

void MeiMaoItem::AnimPlay() {
    if (played_) return;
    played_ = true;
    MyPlaySound::Play("剪指甲");
    stage::Transform* self = GetGameObject()->GetTransform();
    MyUGUI::PunchRotation(self);
    MyUGUI::Fade(self, 0.0f, 0.5f);
    // The 0.5 s fade is over well before the object is destroyed at 2 s.
    Invoke("Remove", 2);
}

void MeiMaoItem::Remove() {
    stage::Destroy(GetGameObject());
}

void HandCtrl::Kill() {
    tweener1.Kill();
    tweener2.Kill();
}

void HandCtrl::AnimPlay() {
    Kill();
    if (!n0 || !n1) return;
    stage::Ref<stage::Transform> a = n0, b = n1;
    const float t = time;
    tweener2 = stage::Tweens::LocalRotate(n1.Get(), {0, 0, 5}, t);
    // Only n0's tween carries the callback, which swings both halves back: n0 goes to -5 and then
    // 3 degrees, n1 to 5 and then -3. The references are tested again there because a half may be
    // gone by then.
    tweener1 = stage::Tweens::LocalRotate(n0.Get(), {0, 0, -5}, t).OnComplete([this, a, b, t] {
        if (a) tweener1 = stage::Tweens::LocalRotate(a.Get(), {0, 0, 3}, t);
        if (b) tweener2 = stage::Tweens::LocalRotate(b.Get(), {0, 0, -3}, t);
    }, this);
}

void HandCtrl::AnimStop() {
    Kill();
    if (n0) tweener1 = stage::Tweens::LocalRotate(n0.Get(), {0, 0, 0}, time);
    if (n1) tweener2 = stage::Tweens::LocalRotate(n1.Get(), {0, 0, 0}, time);
}

}  // namespace wl
