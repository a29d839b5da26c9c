#pragma once
// A loosely typed value: the argument of methods called by name, messages and event lists.
#include <string>
#include <variant>

#include "stage/core/math.h"
#include "stage/core/object.h"

namespace stage {

using Value =
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, Ref<Object>>;

// Human-readable rendering for log lines ("none", "3", "\"text\"", "object Foo", ...).
std::string Describe(const Value& v);

// Conversions used when a method's parameter type differs from the value's type.
// Each returns false (leaving `out` untouched) when no sensible conversion exists.
bool ValueTo(const Value& v, bool& out);
bool ValueTo(const Value& v, int& out);
bool ValueTo(const Value& v, float& out);
bool ValueTo(const Value& v, std::string& out);
bool ValueTo(const Value& v, Vec2& out);
bool ValueTo(const Value& v, Vec3& out);
bool ValueTo(const Value& v, Color& out);
bool ValueTo(const Value& v, Ref<Object>& out);

}  // namespace stage
