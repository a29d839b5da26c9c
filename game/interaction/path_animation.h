#pragma once
// A path animation authored in scene data: the object travels from where it stands through
// `waypoints` (world positions, or local ones with `isLocal`) over `duration` seconds, on
// stage's path tween. `onComplete` runs when a run reaches the end.
//
//   {"type": "PathAnimation", "waypoints": [[1, 2], [3, 0]], "duration": 2,
//    "pathType": "CatmullRom", "ease": "InOutSine", "autoPlay": true}
// It waits to be played (Play, Restart) unless `autoPlay`.
#include <vector>

#include "stage/core/event_list.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/tween/easing.h"
#include "stage/tween/shortcuts.h"

namespace wl {

class PathAnimation : public stage::Component {
    STAGE_COMPONENT(PathAnimation, stage::Component)
public:
    std::vector<stage::Vec3> waypoints;
    float duration = 1;
    stage::PathType pathType = stage::PathType::Linear;
    stage::Ease ease = stage::Ease::Linear;
    bool isLocal = false;
    bool autoPlay = false;
    stage::EventList onComplete;

    // Starts again from the first waypoint; from where the object stands now when
    // `fromCurrentPosition`, else from where the first run started.
    void Restart(bool fromCurrentPosition);
    void Play() { Restart(true); }
    void Kill();
    bool IsPlaying() const { return tween_.IsAlive(); }

protected:
    void Start() override;

private:
    stage::Tween tween_;
    stage::Vec3 origin_;
    bool hasOrigin_ = false;
};

}  // namespace wl
