/*
 * Schedules a whole countdown by name when Play is called, so the only state between steps is the
 * list's index. Play counts the items, so Start must have filled the list first.
 */
#include "game/presentation/count_down.h"

#include "game/common/my_play_sound.h"

namespace wl {

STAGE_REGISTER(CountDown) {
    t.Field("itemDisplayInOrder", &CountDown::itemDisplayInOrder)
        .Field("finishMessage", &CountDown::finishMessage)
        .Field("finishEvent", &CountDown::finishEvent);
    t.Method("Play", &CountDown::Play)
        .Method("ShowNext", &CountDown::ShowNext)
        .Method("Finish", &CountDown::Finish);
}

namespace {
constexpr const char* kBeep = "3倒数";
}

void CountDown::Start() {
    itemDisplayInOrder.Init();
}

void CountDown::Play() {
    CancelInvoke();
    itemDisplayInOrder.Play();
    MyPlaySound::Play(kBeep);
    const int n = itemDisplayInOrder.count();
    // With 3 items the first shows at 0 s and the others at 1 s and 2 s; the step at 3 s only
    // hides the last one, without a beep, and Finish comes at 4 s.
    for (int k = 1; k <= n; ++k) Invoke("ShowNext", float(k));
    Invoke("Finish", float(n + 1));
}

void CountDown::ShowNext() {
    if (itemDisplayInOrder.ShowNext()) MyPlaySound::Play(kBeep);
}

void CountDown::Finish() {
    CancelInvoke();
    finishMessage.SendMessage();
    finishEvent.Invoke();
}

}  // namespace wl
