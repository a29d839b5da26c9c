#pragma once
// Event lists with one value, for scene data and code listeners.
#include "stage/core/event_list.h"
#include "stage/core/math.h"

namespace wl {

// A float: a fraction done, an angle.
using FloatEvent = stage::EventListOf<float>;
// A 3D vector: a movement of the finger.
using MyTouchEvent = stage::EventListOf<stage::Vec3>;

}  // namespace wl
