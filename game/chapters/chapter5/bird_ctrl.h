#pragma once
// Lv5BirdCtrl: the bird that hatches after the prize wheel (chapter 5, scene "Level5").
//
// Six birds, each with a hatching and a flying character (SkeletonAnimation) and a resting
// picture; `id` (0 to 5, set by the wheel's third spin) says which. Play: sound "换装", the
// hatching character of bird `id` shows and plays its default animation; `time1` s later it
// gives way to the flying one; `time1` + 1 s later the flight along `movePath` starts, and
// its end sends "Idle" to this component: the flyer goes and the resting picture shows.
// An id outside 0..5, or a bird whose entries are missing, is logged and nothing hatches.
//
// Glossary: niao bird; idle trans: the resting pictures.
#include <vector>

#include "game/interaction/ui_step_anims.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/skeleton/skeleton_animation.h"

namespace wl {

class Lv5BirdCtrl : public stage::Component {
    STAGE_COMPONENT(Lv5BirdCtrl, stage::Component)
public:
    static constexpr int kBirds = 6;
    static constexpr float kFlightDelay = 1;  // after the flyer shows
    static constexpr const char* kSound = "换装";

    int id = 0;
    std::vector<stage::Ref<stage::SkeletonAnimation>> anim1Array;  // hatching, per bird
    std::vector<stage::Ref<stage::SkeletonAnimation>> anim2Array;  // flying, per bird
    float time1 = 2;
    stage::Ref<UIMovePath> movePath;
    std::vector<stage::Ref<stage::Transform>> idleTrans;  // resting, per bird

    void Play();
    void Idle();

private:
    // The entry of `bird` in `list`; null (logged) when there is none.
    template <class T>
    T* Entry(const std::vector<stage::Ref<T>>& list, int bird, const char* field) const;
    void Fly(int bird);
    void StartFlight();
};

}  // namespace wl
