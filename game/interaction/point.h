#pragma once
// A pixel position in a picture's mask: two integers, equal field by field.
#include <cstddef>
#include <functional>

namespace wl {

struct Point {
    int x = 0;
    int y = 0;

    Point() = default;
    Point(int x_, int y_) : x(x_), y(y_) {}
    // Each coordinate taken to the nearest integer (held within ±1e9; NaN reads 0).
    Point(float x_, float y_);

    Point Copy() const { return *this; }
    static bool Equals(const Point& obj1, const Point& obj2) {
        return obj1.x == obj2.x && obj1.y == obj2.y;
    }
    bool operator==(const Point& other) const { return Equals(*this, other); }
    // y + x * 10000, wrapping around on overflow.
    int GetHashCode() const { return int(unsigned(y) + unsigned(x) * 10000u); }
};

}  // namespace wl

template <>
struct std::hash<wl::Point> {
    size_t operator()(const wl::Point& p) const noexcept { return size_t(p.GetHashCode()); }
};
