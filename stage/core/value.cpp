/*
 * Turns a loosely typed Value into log text or into the concrete type a caller asks for. Describe
 * dispatches on the held alternative, while each ValueTo overload probes for its own type first
 * and then for the few related types it accepts. No overload parses or formats text, so a string
 * converts only to a string.
 */
#include "stage/core/value.h"

#include <cstdio>

namespace stage {

// std::visit picks the overload that matches the held alternative, so a type added to Value needs
// its own overload here.
std::string Describe(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 3.0
            // gives "3", the same text as the int 3.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", double(f));
            return buf;
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec2 p) const {
            // Components go through the float overload, so (1, 2.5) prints as "(1, 2.5)".
            return std::string("(") + (*this)(p.x) + ", " + (*this)(p.y) + ")";
        }
        std::string operator()(Vec3 p) const {
            return std::string("(") + (*this)(p.x) + ", " + (*this)(p.y) + ", " + (*this)(p.z) +
                   ")";
        }
        std::string operator()(Color c) const { return c.ToHex(); }
        std::string operator()(const Ref<Object>& o) const {
            // An empty reference still holds the object alternative, so it reads differently from
            // "none".
            return o ? std::string("object #") + std::to_string(o->InstanceId()) : "null object";
        }
    };
    return std::visit(Visitor{}, v);
}

bool ValueTo(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = *i != 0;
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    if (auto* f = std::get_if<float>(&v)) {
        // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        out = int(*f);
        return true;
    }
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b ? 1 : 0;
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) {
        out = *f;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = float(*i);
        return true;
    }
    // A bool is refused here, although the int overload takes it as 0 or 1.
    return false;
}

bool ValueTo(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) {
        out = *s;
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, Vec2& out) {
    if (auto* p = std::get_if<Vec2>(&v)) {
        out = *p;
        return true;
    }
    if (auto* p = std::get_if<Vec3>(&v)) {
        out = p->xy();
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, Vec3& out) {
    if (auto* p = std::get_if<Vec3>(&v)) {
        out = *p;
        return true;
    }
    if (auto* p = std::get_if<Vec2>(&v)) {
        out = Vec3(*p);
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, Color& out) {
    if (auto* c = std::get_if<Color>(&v)) {
        out = *c;
        return true;
    }
    return false;
}

bool ValueTo(const Value& v, Ref<Object>& out) {
    if (auto* o = std::get_if<Ref<Object>>(&v)) {
        out = *o;
        return true;
    }
    // An empty value counts as a null reference, so this succeeds and overwrites out.
    if (std::holds_alternative<std::monostate>(v)) {
        out = nullptr;
        return true;
    }
    return false;
}

}  // namespace stage
