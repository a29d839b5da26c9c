#pragma once
// A screen direction: which axis LookAt turns towards a target, which way a step moves.
#include "stage/core/type_registry.h"

namespace wl {

enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };

}  // namespace wl

STAGE_ENUM(wl::Direction, {"Left", 0}, {"Right", 1}, {"Up", 2}, {"Down", 3}, {"Null", 4})
