#include "game/interaction/point.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

// Nearest integer; values beyond ±1e9 are held there, NaN reads 0.
int Nearest(float v) {
    if (std::isnan(v)) return 0;
    return int(std::lround(std::clamp(v, -1e9f, 1e9f)));
}

}  // namespace

Point::Point(float x_, float y_) : x(Nearest(x_)), y(Nearest(y_)) {}

}  // namespace wl
