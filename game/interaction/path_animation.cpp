/*
 * Runs one path tween at a time for its object. Play() and, with autoPlay, Start() lead to
 * Restart(), which replaces the running tween, records the start point and forwards the end to
 * onComplete.
 */
#include "game/interaction/path_animation.h"

#include "stage/core/transform.h"

namespace wl {

STAGE_REGISTER(PathAnimation) {
    t.Field("waypoints", &PathAnimation::waypoints)
        .Field("duration", &PathAnimation::duration)
        .Field("pathType", &PathAnimation::pathType)
        .Field("ease", &PathAnimation::ease)
        .Field("isLocal", &PathAnimation::isLocal)
        .Field("autoPlay", &PathAnimation::autoPlay)
        .Field("onComplete", &PathAnimation::onComplete);
    t.Method("Play", &PathAnimation::Play)
        .Method("Restart", &PathAnimation::Restart)
        .Method("Kill", &PathAnimation::Kill);
}

void PathAnimation::Start() {
    if (autoPlay) Restart(true);
}

void PathAnimation::Restart(bool fromCurrentPosition) {
    stage::Transform* t = GetTransform();
    tween_.Kill(false);
    // origin_ is the start of the latest run: after a Restart(true) at (2, 1), Restart(false) goes
    // back to (2, 1). The very first run has no origin and starts where the object stands.
    if (!fromCurrentPosition && hasOrigin_) {
        if (isLocal)
            t->SetLocalPosition(origin_);
        else
            t->SetPosition(origin_);
    }
    origin_ = isLocal ? t->LocalPosition() : t->Position();
    hasOrigin_ = true;
    tween_ = (isLocal ? stage::Tweens::LocalPath(t, waypoints, duration, pathType)
                      : stage::Tweens::Path(t, waypoints, duration, pathType))
                 .SetEase(ease)
                 .OnComplete([this] { onComplete.Invoke(); }, this);
}

void PathAnimation::Kill() {
    tween_.Kill(false);
}

}  // namespace wl
