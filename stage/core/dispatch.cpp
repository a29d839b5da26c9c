/*
 * Works out whose code is running and puts names to objects for the log. The innermost
 * DispatchScope decides the current owner, and ReportFailure turns the exception that Dispatch()
 * caught into one error line.
 */
#include "stage/core/dispatch.h"

#include <exception>
#include <string>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/core/type_registry.h"

namespace stage {

Owner::Owner(const Object* object) : key_(object), object_(object) {
    if (object) life_ = object->LifeToken();
}

Owner::Owner(const Scene* scene) : key_(scene) {
    if (scene) life_ = scene->LifeToken();
}

Owner Owner::Current() {
    // A scope opened with an owner passes that one on; one opened with an object gets an Owner
    // made from it. A scope for the engine (null object) has neither and falls through to the
    // active scene.
    if (const auto* top = detail::DispatchScope::Top()) {
        if (top->GetOwner()) return *top->GetOwner();
        if (top->GetObject()) return Owner(top->GetObject());
    }
    // The engine's own code (modules, tests, start-up) works for the active scene.
    Engine* e = Engine::TryCurrent();
    return e ? Owner(e->Scenes().ActiveScene()) : Owner();
}

namespace {
// Built by appending: GCC 12 misreads "'" + std::string as overlapping copies (-Wrestrict).
std::string Quoted(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}
}  // namespace

std::string DescribeObject(const Object* object) {
    if (!object) return "the engine";
    // Tested before the casts so that a destroyed object is never asked for its path or type.
    if (!object->IsAlive()) return "a destroyed object";
    if (const auto* c = dynamic_cast<const Component*>(object)) {
        const GameObject* o = c->GetGameObject();
        return Quoted(o ? o->Path() : std::string()) + " (" + c->Type().name + ")";
    }
    if (const auto* o = dynamic_cast<const GameObject*>(object)) return Quoted(o->Path());
    return "an object";
}

namespace detail {
void ReportFailure(const char* what, const Object* object) {
    std::string message = "unknown exception";
    try {
        // Rethrows the exception in flight to reach its message, so this may only be called from
        // inside a catch block; with no exception being handled, a bare throw ends the process.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    Log::Error(std::string(what) + " failed on " + DescribeObject(object) + ": " + message);
}
}  // namespace detail

}  // namespace stage
