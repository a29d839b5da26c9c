/*
 * Keeps the enabled cameras in a list in the order they were enabled, with Main() reading its
 * front. Disabling and re-enabling a camera therefore moves it behind the others.
 */
#include "stage/platform/camera.h"

#include <algorithm>
#include <vector>

#include "stage/core/run_state.h"

namespace stage {

STAGE_REGISTER(Camera) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> cameras;
    return cameras;
}
STAGE_RUN_STATE_RESET(Cameras) {
    CameraList().clear();
}
}  // namespace

Camera* Camera::Main() {
    auto& list = CameraList();
    return list.empty() ? nullptr : list.front();
}

void Camera::OnEnable() {
    CameraList().push_back(this);
}

void Camera::OnDisable() {
    auto& list = CameraList();
    // Erases by pointer, so a camera no longer listed, as after a run reset, changes nothing.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace stage
