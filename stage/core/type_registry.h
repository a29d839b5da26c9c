#pragma once
// Reflection: every component type registers its name, factory, fields and the methods that
// may be called by name. Scene data, templates, clones, messages, deferred calls and event
// lists all go through this one registry.
//
// In a header:        class Foo : public stage::Component { STAGE_COMPONENT(Foo, stage::Component) ... };
// In its source file: STAGE_REGISTER(Foo) { t.Field("speed", &Foo::speed); t.Method("Go", &Foo::Go); }
// (STAGE_REGISTER is used inside the namespace of the class.)
//
// The build scans each library's sources for STAGE_REGISTER and generates its
// RegisterTypes() (stage::RegisterTypes, wl::RegisterTypes, demo::RegisterTypes), which calls
// the StageRegister_<Class>() each use defines: every type is registered even when the
// library is linked statically and nothing else refers to the type. Use it in a named
// namespace, outside any anonymous one. Types defined in a program's own sources (tests)
// also register as the program starts.
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/data_context.h"
#include "stage/core/math.h"
#include "stage/core/value.h"

namespace stage {

struct TypeInfo;

// ---- Field readers and writers, one per supported field type --------------------------

template <class T, class Enable = void>
struct FieldTraits;  // not defined: the type cannot be a field

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

namespace detail {
// clang-format off
template <class T>
concept Record = requires { T::StaticType(); } && !std::is_base_of_v<Component, T>;
// clang-format on

// Resolves a reference written in data once every object exists. `wanted` is the component
// type the reference must name (null for objects).
void DeferReference(const Json& j, const TypeInfo* wanted, DataContext& ctx,
                    std::function<void(Object*)> assign);
bool ReadRecord(const TypeInfo& type, void* self, const Json& j, DataContext& ctx);
Json WriteRecord(const TypeInfo& type, const void* self, DataContext& ctx);
bool ReadEnum(const Json& j, const std::vector<std::pair<const char*, int>>& names, int& out);
Json WriteEnum(int value, const std::vector<std::pair<const char*, int>>& names);
bool ReadFloats(const Json& j, float* out, int count);

// The context's locator of the value being read, or `value` itself when nothing set one.
template <class V>
DataContext::Locator LocatorOr(const DataContext& ctx, V* value) {
    if (ctx.locator) return ctx.locator;
    return [value]() -> void* { return value; };
}
// A locator of what the owning pointer (shared_ptr, unique_ptr) `outer` finds points at.
template <class P>
DataContext::Locator PointeeLocator(DataContext::Locator outer) {
    return [outer = std::move(outer)]() -> void* {
        auto* p = static_cast<P*>(outer());
        return p ? static_cast<void*>(p->get()) : nullptr;
    };
}
// A locator of `member` inside the value that `outer` finds.
template <class Outer, class M>
DataContext::Locator MemberLocator(DataContext::Locator outer, M Outer::*member) {
    return [outer = std::move(outer), member]() -> void* {
        auto* o = static_cast<Outer*>(outer());
        return o ? &(o->*member) : nullptr;
    };
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* kKind = "bool";
    static bool Read(const Json& j, bool& out, DataContext&) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        int i = 0;
        if (!json::ToInt(j, i)) return false;
        out = i != 0;
        return true;
    }
    static Json Write(bool v, DataContext&) { return v; }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* kKind = "int";
    static bool Read(const Json& j, int& out, DataContext&) { return json::ToInt(j, out); }
    static Json Write(int v, DataContext&) { return v; }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* kKind = "float";
    static bool Read(const Json& j, float& out, DataContext&) { return json::ToFloat(j, out); }
    static Json Write(float v, DataContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kKind = "string";
    static bool Read(const Json& j, std::string& out, DataContext&) {
        if (j.is_string()) {
            out = j.get<std::string>();
            return true;
        }
        return false;
    }
    static Json Write(const std::string& v, DataContext&) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* kKind = "vector2 [x, y]";
    static bool Read(const Json& j, Vec2& out, DataContext&) {
        float f[2];
        if (!detail::ReadFloats(j, f, 2)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static Json Write(Vec2 v, DataContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* kKind = "vector3 [x, y, z]";
    static bool Read(const Json& j, Vec3& out, DataContext&) {
        float f[3] = {0, 0, 0};
        if (j.is_array() && j.size() == 2 && detail::ReadFloats(j, f, 2)) {
            out = {f[0], f[1], 0};
            return true;
        }
        if (!detail::ReadFloats(j, f, 3)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static Json Write(Vec3 v, DataContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* kKind = "colour (\"#rrggbb[aa]\" or [r, g, b, a])";
    static bool Read(const Json& j, Color& out, DataContext&) {
        if (j.is_string()) return Color::FromHex(j.get<std::string>(), out);
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3 && detail::ReadFloats(j, f, 3)) {
            out = {f[0], f[1], f[2], 1};
            return true;
        }
        if (!detail::ReadFloats(j, f, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(Color c, DataContext&) { return c.ToHex(); }
};

template <>
struct FieldTraits<Json> {
    static constexpr const char* kKind = "json";
    static bool Read(const Json& j, Json& out, DataContext&) {
        out = j;
        return true;
    }
    static Json Write(const Json& v, DataContext&) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kKind = "enum (name or number)";
    static bool Read(const Json& j, E& out, DataContext&) {
        int v = 0;
        if constexpr (EnumNames<E>::defined) {
            if (!detail::ReadEnum(j, EnumNames<E>::Values(), v)) return false;
        } else {
            if (!json::ToInt(j, v)) return false;
        }
        out = static_cast<E>(v);
        return true;
    }
    static Json Write(E v, DataContext&) {
        if constexpr (EnumNames<E>::defined)
            return detail::WriteEnum(static_cast<int>(v), EnumNames<E>::Values());
        else
            return static_cast<int>(v);
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* kKind = "reference (path, {\"object\", \"component\"} or null)";
    static bool Read(const Json& j, Ref<T>& out, DataContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string() && !j.is_object()) return false;
        const TypeInfo* wanted = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) wanted = &T::StaticType();
        DataContext::Locator where = detail::LocatorOr(ctx, &out);
        detail::DeferReference(j, wanted, ctx, [where](Object* o) {
            if (auto* slot = static_cast<Ref<T>*>(where())) *slot = Ref<T>(dynamic_cast<T*>(o));
        });
        return true;
    }
    static Json Write(const Ref<T>& r, DataContext&) {
        if (!r) return nullptr;
        return Json{{"$id", r->InstanceId()}};
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kKind = "list";
    static bool Read(const Json& j, std::vector<T>& out, DataContext& ctx) {
        if (!j.is_array()) return false;
        out.clear();
        out.resize(j.size());
        std::string field = ctx.field;
        DataContext::Locator outer = ctx.locator;
        DataContext::Locator list = detail::LocatorOr(ctx, &out);
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            ctx.locator = [list, i]() -> void* {
                auto* v = static_cast<std::vector<T>*>(list());
                return v && i < v->size() ? &(*v)[i] : nullptr;
            };
            if (!FieldTraits<T>::Read(j[i], out[i], ctx))
                ctx.Problem(std::string("expected ") + FieldTraits<T>::kKind);
        }
        ctx.field = field;
        ctx.locator = std::move(outer);
        return true;
    }
    static Json Write(const std::vector<T>& v, DataContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
};

template <>
struct FieldTraits<std::vector<bool>> {
    static constexpr const char* kKind = "list of bool";
    static bool Read(const Json& j, std::vector<bool>& out, DataContext& ctx) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& e : j) {
            bool b = false;
            if (!FieldTraits<bool>::Read(e, b, ctx)) ctx.Problem("expected bool");
            out.push_back(b);
        }
        return true;
    }
    static Json Write(const std::vector<bool>& v, DataContext&) {
        Json a = Json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr const char* kKind = "array";
    static bool Read(const Json& j, std::array<T, N>& out, DataContext& ctx) {
        if (!j.is_array()) return false;
        if (j.size() > N)
            ctx.Problem("array holds " + std::to_string(N) + " values; the rest is ignored");
        std::string field = ctx.field;
        DataContext::Locator outer = ctx.locator;
        DataContext::Locator array = detail::LocatorOr(ctx, &out);
        for (size_t i = 0; i < j.size() && i < N; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            ctx.locator = [array, i]() -> void* {
                auto* a = static_cast<std::array<T, N>*>(array());
                return a ? &(*a)[i] : nullptr;
            };
            if (!FieldTraits<T>::Read(j[i], out[i], ctx))
                ctx.Problem(std::string("expected ") + FieldTraits<T>::kKind);
        }
        ctx.field = field;
        ctx.locator = std::move(outer);
        return true;
    }
    static Json Write(const std::array<T, N>& v, DataContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
};

template <detail::Record T>
struct FieldTraits<T> {
    static constexpr const char* kKind = "record (object)";
    static bool Read(const Json& j, T& out, DataContext& ctx) {
        return detail::ReadRecord(T::StaticType(), &out, j, ctx);
    }
    static Json Write(const T& v, DataContext& ctx) {
        return detail::WriteRecord(T::StaticType(), &v, ctx);
    }
};

// ---- Field bounds -----------------------------------------------------------------------

// Documented limits of a field: numbers (and both ends of a min/max pair) are clamped into
// [lo, hi], strings and lists are cut to `maxLength`; a value outside is reported when read.
struct FieldBounds {
    double lo = -1e300;
    double hi = 1e300;
    size_t maxLength = size_t(-1);
    static FieldBounds Range(double lo, double hi) { return {lo, hi}; }
    static FieldBounds Length(size_t n) { return {-1e300, 1e300, n}; }
};

namespace detail {
template <class N>
bool ClampNumber(N& v, const FieldBounds& b) {
    if (double(v) >= b.lo && double(v) <= b.hi) return false;
    v = double(v) < b.lo ? N(b.lo) : N(b.hi);
    return true;
}
// Brings `v` within `b`; true (with `what` set) when it had to.
template <class F>
bool EnforceBounds(F& v, const FieldBounds& b, std::string& what) {
    bool changed = false;
    if constexpr (std::is_arithmetic_v<F>) {
        changed = ClampNumber(v, b);
    } else if constexpr (requires { v.min + v.max; }) {
        changed = ClampNumber(v.min, b);
        changed = ClampNumber(v.max, b) || changed;
    } else if constexpr (requires {
                             v.size();
                             v.resize(size_t(0));
                         }) {
        if (v.size() > b.maxLength) {
            what = "longer than " + std::to_string(b.maxLength) + "; cut";
            size_t n = b.maxLength;
            if constexpr (std::is_same_v<F, std::string>)  // not inside a UTF-8 character
                while (n > 0 && (static_cast<unsigned char>(v[n]) & 0xC0) == 0x80) --n;
            v.resize(n);
            return true;
        }
        return false;
    }
    if (changed) {
        char range[64];
        std::snprintf(range, sizeof range, "%g..%g", b.lo, b.hi);
        what = std::string("out of range ") + range + "; clamped";
    }
    return changed;
}
}  // namespace detail

// ---- Type descriptions ------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::string kind;
    // `self` is the instance: a Component* for component types, the record itself for records.
    std::function<bool(void* self, const Json&, DataContext&)> read;
    std::function<Json(const void* self, DataContext&)> write;
};

struct MethodInfo {
    std::string name;
    std::string parameter;  // "" for none, else the parameter's kind
    // Returns false when the argument cannot be converted to the parameter.
    std::function<bool(Object& target, const Value& argument)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> factory;  // null for abstract types and records
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Optional check of a component as loaded data left it (references resolved, nothing
    // awake), run by the content validator; problems go to `ctx`. Base types' checks run too.
    std::function<void(const Component&, DataContext&)> validate;
    // For components: the C++ class described, and which per-frame hooks it overrides.
    const std::type_info* cppType = nullptr;
    unsigned char frameHooks = kUpdateHook | kLateUpdateHook;
    static constexpr unsigned char kUpdateHook = 1, kLateUpdateHook = 2;

    const FieldInfo* FindField(std::string_view field) const;     // own and inherited
    const MethodInfo* FindMethod(std::string_view method) const;  // own and inherited
    bool IsA(const TypeInfo& other) const;
    // Fields of the base types first, then this type's, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
};

namespace TypeRegistry {
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
TypeInfo& Add(std::unique_ptr<TypeInfo> info);
}  // namespace TypeRegistry

namespace detail {
template <class P>
bool ArgumentTo(const Value& v, P& out) {
    if constexpr (std::is_pointer_v<P>) {
        Ref<Object> o;
        if (!ValueTo(v, o)) return false;
        out = dynamic_cast<P>(o.Get());
        return o.Get() == nullptr || out != nullptr;
    } else if constexpr (std::is_enum_v<P>) {
        int i = 0;
        if (!ValueTo(v, i)) return false;
        out = static_cast<P>(i);
        return true;
    } else {
        return ValueTo(v, out);
    }
}
template <class P>
const char* ParameterKind() {
    if constexpr (std::is_same_v<P, bool>)
        return "bool";
    else if constexpr (std::is_same_v<P, int> || std::is_enum_v<P>)
        return "int";
    else if constexpr (std::is_same_v<P, float>)
        return "float";
    else if constexpr (std::is_same_v<P, std::string>)
        return "string";
    else if constexpr (std::is_same_v<P, Vec2>)
        return "vector2";
    else if constexpr (std::is_same_v<P, Vec3>)
        return "vector3";
    else if constexpr (std::is_same_v<P, Color>)
        return "colour";
    else
        return "object";
}
}  // namespace detail

// Fills a TypeInfo; T is the type being described.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member) {
        return Field(name, member, std::nullopt);
    }

    // A field with documented limits, enforced when scene data is read.
    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member, std::optional<FieldBounds> bounds) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<F>::kKind;
        f.read = [member, bounds](void* self, const Json& j, DataContext& ctx) {
            DataContext::Locator outer = ctx.locator;
            DataContext::Locator where = outer;
            if (where && where() != self) {
                // The enclosing reader set no locator of this value (it lives behind a
                // pointer): its references could land anywhere, so they stay unresolved.
                if (where()) ctx.Problem("the value is read where no locator finds it");
                where = []() -> void* { return nullptr; };
            }
            ctx.locator = [where, self, member]() -> void* {
                void* s = where ? where() : self;
                return s ? &(Self(s).*member) : nullptr;
            };
            bool ok = FieldTraits<F>::Read(j, Self(self).*member, ctx);
            ctx.locator = std::move(outer);
            std::string what;
            if (ok && bounds && detail::EnforceBounds(Self(self).*member, *bounds, what))
                ctx.Problem(what);
            return ok;
        };
        f.write = [member](const void* self, DataContext& ctx) {
            return FieldTraits<F>::Write(Self(const_cast<void*>(self)).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R>
    TypeBuilder& Method(const char* name, R (C::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.call = [fn](Object& target, const Value&) {
            auto* self = Cast(target);
            if (!self) return false;
            (self->*fn)();
            return true;
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    template <class C, class R, class A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = name;
        m.parameter = detail::ParameterKind<P>();
        m.call = [fn](Object& target, const Value& argument) {
            auto* self = Cast(target);
            if (!self) return false;
            P p{};
            if (!detail::ArgumentTo(argument, p)) return false;
            (self->*fn)(p);
            return true;
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // The content validator's check of a T (see TypeInfo::validate).
    TypeBuilder& Validate(void (*check)(const T&, DataContext&)) {
        info_.validate = [check](const Component& c, DataContext& ctx) {
            if (auto* self = dynamic_cast<const T*>(&c)) check(*self, ctx);
        };
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    static T& Self(void* self) {
        if constexpr (std::is_base_of_v<Component, T>)
            return *static_cast<T*>(static_cast<Component*>(self));
        else
            return *static_cast<T*>(self);
    }
    static T* Cast(Object& target) { return dynamic_cast<T*>(&target); }

    TypeInfo& info_;
};

namespace detail {
template <class T>
TypeInfo& DefineType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        info->cppType = &typeid(T);
        if constexpr (std::is_same_v<T, Component>)
            info->frameHooks = 0;
        else
            info->frameHooks = T::StageFrameHooks();
        if constexpr (!std::is_same_v<T, Component>) info->base = &T::Super::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeInfo& stored = TypeRegistry::Add(std::move(info));
    TypeBuilder<T> builder(stored);
    describe(builder);
    return stored;
}
}  // namespace detail

}  // namespace stage

#define STAGE_COMPONENT(Class, Base)                                                             \
public:                                                                                          \
    using Super = Base;                                                                          \
    static ::stage::TypeInfo& StaticType();                                                      \
    const ::stage::TypeInfo& Type() const override {                                             \
        return StaticType();                                                                     \
    }                                                                                            \
    /* The per-frame hooks the class overrides (those of Component itself do nothing). */        \
    static constexpr unsigned char StageFrameHooks() {                                           \
        using Hook = void (::stage::Component::*)();                                             \
        using Info = ::stage::TypeInfo;                                                          \
        return (std::is_same_v<decltype(&Class::Update), Hook> ? 0 : Info::kUpdateHook) |        \
               (std::is_same_v<decltype(&Class::LateUpdate), Hook> ? 0 : Info::kLateUpdateHook); \
    }

#define STAGE_RECORD(Class) \
public:                     \
    static ::stage::TypeInfo& StaticType();

#define STAGE_REGISTER(Class)                                                                  \
    static void StageDescribe_##Class(::stage::TypeBuilder<Class>& t);                         \
    ::stage::TypeInfo& Class::StaticType() {                                                   \
        static ::stage::TypeInfo& info =                                                       \
            ::stage::detail::DefineType<Class>(#Class, &StageDescribe_##Class);                \
        return info;                                                                           \
    }                                                                                          \
    [[maybe_unused]] static const bool stage_registered_##Class = (Class::StaticType(), true); \
    [[maybe_unused]] void StageRegister_##Class() {                                            \
        Class::StaticType();                                                                   \
    }                                                                                          \
    static void StageDescribe_##Class([[maybe_unused]] ::stage::TypeBuilder<Class>& t)

// Names of an enum's values for scene data; use at global scope after the enum:
// STAGE_ENUM(wl::BackActionType, {"ExitGame", 0}, {"BackToMap", 1})
#define STAGE_ENUM(Enum, ...)                                                          \
    template <>                                                                        \
    struct stage::EnumNames<Enum> {                                                    \
        static constexpr bool defined = true;                                          \
        static const std::vector<std::pair<const char*, int>>& Values() {              \
            static const std::vector<std::pair<const char*, int>> values{__VA_ARGS__}; \
            return values;                                                             \
        }                                                                              \
    };
