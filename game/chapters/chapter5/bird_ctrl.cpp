/*
 * Plays one bird's hatching, flight and rest by switching between per-bird objects held in
 * parallel lists. Play schedules Fly and StartFlight by time, and the end of the path calls Idle
 * by its registered name. Entry makes each list lookup, so a bad index or an empty slot gives a
 * logged null instead of an invalid access.
 */
#include "game/chapters/chapter5/bird_ctrl.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv5BirdCtrl) {
    t.Field("id", &Lv5BirdCtrl::id)
        .Field("anim1Array", &Lv5BirdCtrl::anim1Array)
        .Field("anim2Array", &Lv5BirdCtrl::anim2Array)
        .Field("time1", &Lv5BirdCtrl::time1)
        .Field("movePath", &Lv5BirdCtrl::movePath)
        .Field("idleTrans", &Lv5BirdCtrl::idleTrans);
    t.Method("Play", &Lv5BirdCtrl::Play).Method("Idle", &Lv5BirdCtrl::Idle);
}

// The sign is tested before the cast to size_t, which would turn a negative index into a huge one.
// With six entries, bird 6 fails 6 < 6, is logged under the list's name and gives null.
template <class T>
T* Lv5BirdCtrl::Entry(const std::vector<stage::Ref<T>>& list, int bird, const char* field) const {
    if (bird >= 0 && size_t(bird) < list.size())
        if (T* t = list[size_t(bird)].Get()) return t;
    stage::Log::Error("Lv5BirdCtrl on '" + GetGameObject()->Path() + "': no " + field +
                      " entry for bird " + std::to_string(bird));
    return nullptr;
}

void Lv5BirdCtrl::Play() {
    MyPlaySound::Play(kSound);
    stage::SkeletonAnimation* hatch = Entry(anim1Array, id, "anim1Array");
    // Stopping here also leaves the flyer and the flight unscheduled.
    if (!hatch) return;
    const int bird = id;
    hatch->GetGameObject()->SetActive(true);
    hatch->PlayDefault();
    // Both delays count from Play: with time1 at 2, the flyer replaces the hatching character at 2
    // s and the flight starts at 3 s.
    MyDelayInvoke::Run(time1, [this, bird] { Fly(bird); }, this);
    MyDelayInvoke::Run(time1 + kFlightDelay, [this] { StartFlight(); }, this);
}

// The bird chosen at Play keeps its stages even if `id` changes meanwhile.
void Lv5BirdCtrl::Fly(int bird) {
    stage::SkeletonAnimation* hatch = Entry(anim1Array, bird, "anim1Array");
    stage::SkeletonAnimation* fly = Entry(anim2Array, bird, "anim2Array");
    if (hatch) hatch->GetGameObject()->SetActive(false);
    if (!fly) return;
    fly->GetGameObject()->SetActive(true);
    fly->PlayDefault();
}

void Lv5BirdCtrl::StartFlight() {
    if (!movePath) {
        stage::Log::Error("Lv5BirdCtrl on '" + GetGameObject()->Path() + "': no movePath");
        return;
    }
    // The end message is set before Move, so it is in place however short the path is.
    movePath->finMsg = MyMessage(GetGameObject(), "Idle", this);
    movePath->Move();
}

void Lv5BirdCtrl::Idle() {
    if (stage::SkeletonAnimation* fly = Entry(anim2Array, id, "anim2Array"))
        fly->GetGameObject()->SetActive(false);
    if (stage::Transform* rest = Entry(idleTrans, id, "idleTrans")) rest->GetGameObject()->SetActive(true);
}

}  // namespace wl
