/*
 * Reads input scripts from JSON and plays them on the running engine. Load() finds the file and
 * Parse() turns it into steps, reporting bad ones to the DataContext and leaving them out. Start()
 * installs a ScriptRunner, whose BeginFrame() looks at the step at index_ once a frame, gives its
 * input or tests its condition, and then stays on it, moves on through Next() or ends the run
 * through Fail(). OnQuit() settles what is left when the app ends first. All of this works only
 * while state_ is Running, which also guarantees that index_ names a step.
 */
#include "stage/ui/input_script.h"

#include <cstdio>
#include <filesystem>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/input/input.h"
#include "stage/platform/paths.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas_group.h"

namespace stage {

namespace {
// A string is an object's path, such as "Menu/Play"; anything else must be two numbers, such as
// [640, 360], for a screen point. On failure out is left as it was.
bool ReadTarget(const Json& j, ScriptTarget& out) {
    if (j.is_string()) {
        out.path = j.get<std::string>();
        return true;
    }
    float f[2];
    if (!detail::ReadFloats(j, f, 2)) return false;
    out.point = {f[0], f[1]};
    return true;
}

// Gives one of three forms: "[640, 360]" for a bare point, "Menu/Play" for a path, "Menu/Play at
// [640, 360]" for a pinned one.
std::string TargetText(const ScriptTarget& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%g, %g]", double(t.point.x), double(t.point.y));
    if (t.path.empty()) return buf;
    return t.pinned ? t.path + " at " + buf : t.path;
}

// "at": the point a recorded press landed on, beside the object's path.
bool ReadPinned(const Json& s, ScriptTarget& target) {
    if (!s.contains("at")) return true;
    float f[2];
    // Without a path the target is already a point, so a second one is refused.
    if (target.path.empty() || !detail::ReadFloats(s["at"], f, 2)) return false;
    target.point = {f[0], f[1]};
    target.pinned = true;
    return true;
}

// The waits on a condition, by key.
constexpr std::pair<const char*, ScriptStep::Kind> kWaits[] = {
    {"waitActive", ScriptStep::Kind::WaitActive},     {"waitVisible", ScriptStep::Kind::WaitVisible},
    {"waitInactive", ScriptStep::Kind::WaitInactive}, {"waitHidden", ScriptStep::Kind::WaitHidden},
    {"waitScene", ScriptStep::Kind::WaitScene},       {"waitLog", ScriptStep::Kind::WaitLog},
};

// Returns the table's own string, which outlives the step. With several wait keys in one step, the
// first in table order wins.
const char* WaitKey(const Json& step) {
    for (const auto& [key, kind] : kWaits)
        if (step.contains(key)) return key;
    return nullptr;
}

// Compares the text, not the pointers. The fallback is not reached with a key that came from
// WaitKey().
ScriptStep::Kind WaitKind(const char* key) {
    for (const auto& [k, kind] : kWaits)
        if (std::string_view(k) == key) return kind;
    return ScriptStep::Kind::Wait;
}
}  // namespace

std::string ScriptStep::Describe() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(seconds));
    switch (kind) {
        case Kind::Tap:
            if (hold > 0) {
                char held[48];
                std::snprintf(held, sizeof held, " held %g s", double(hold));
                return "tap " + TargetText(target) + held;
            }
            return "tap " + TargetText(target);
        case Kind::Press:
            return "press " + TargetText(target);
        case Kind::Move:
            return "move " + TargetText(target);
        case Kind::Release:
            return "release " + TargetText(target);
        case Kind::Drag:
            if (relative) {
                char by_[64];
                std::snprintf(by_, sizeof by_, "by [%g, %g]", double(by.x), double(by.y));
                return "drag " + TargetText(target) + " " + by_;
            }
            return "drag " + TargetText(target) + " -> " + TargetText(to);
        case Kind::Back:
            return "back";
        case Kind::Wait:
            return std::string("wait ") + buf;
        case Kind::WaitActive:
            return "waitActive " + text;
        case Kind::WaitVisible:
            return "waitVisible " + text;
        case Kind::WaitInactive:
            return "waitInactive " + text;
        case Kind::WaitHidden:
            return "waitHidden " + text;
        case Kind::WaitScene:
            return "waitScene " + text;
        case Kind::WaitLog:
            return "waitLog \"" + text + "\"";
        case Kind::Screenshot:
            return "screenshot " + text;
    }
    return "?";
}

// Goes on after a bad step, so one run reports the problems of the whole script. Success means no
// problem was added to those ctx already held.
bool InputScript::Parse(const Json& j, InputScript& out, DataContext& ctx) {
    int before = ctx.ProblemCount();
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        ctx.Problem("expected {\"steps\": [...]}");
        return false;
    }
    if (j.contains("scene") && !json::ToString(j["scene"], out.scene)) {
        ctx.field = "scene";
        ctx.Problem("expected a scene name");
    }
    if (j.contains("timeout") && (!json::ToFloat(j["timeout"], out.timeout) || out.timeout <= 0)) {
        ctx.field = "timeout";
        ctx.Problem("expected a positive number of seconds");
        // Puts a usable limit back, because the failed read or the refused value may have changed
        // the field.
        out.timeout = 10;
    }
    ReadScriptStart(j, out.start, ctx);
    using K = ScriptStep::Kind;
    for (size_t i = 0; i < j["steps"].size(); ++i) {
        const Json& s = j["steps"][i];
        // Counts from 0, as JSON arrays do; the runner's failure messages count from 1.
        ctx.field = "steps[" + std::to_string(i) + "]";
        ScriptStep step;
        if (!s.is_object() || s.empty()) {
            ctx.Problem("a step is an object such as {\"tap\": \"path\"}");
            continue;
        }
        // -1 marks an unreadable timeout. The check after the branches refuses it together with
        // negative values from the script; 0 passes and means the script's own timeout.
        if (s.contains("timeout") && !json::ToFloat(s["timeout"], step.timeout)) step.timeout = -1;
        bool ok = true;
        // The first key that matches in this chain decides the kind: a step with both "tap" and
        // "press" is a tap.
        if (s.contains("tap")) {
            step.kind = K::Tap;
            ok = ReadTarget(s["tap"], step.target) && ReadPinned(s, step.target);
            if (ok && s.contains("hold"))
                ok = json::ToFloat(s["hold"], step.hold) && step.hold >= 0;
        } else if (s.contains("press")) {
            step.kind = K::Press;
            ok = ReadTarget(s["press"], step.target) && ReadPinned(s, step.target);
        } else if (s.contains("move")) {
            step.kind = K::Move;
            ok = ReadTarget(s["move"], step.target);
        } else if (s.contains("release")) {
            step.kind = K::Release;
            ok = ReadTarget(s["release"], step.target);
        } else if (s.contains("drag")) {
            step.kind = K::Drag;
            const Json& d = s["drag"];
            ok = d.is_object() && d.contains("from") && ReadTarget(d["from"], step.target);
            float by[2];
            // "by" comes before "to": when both are given, "to" is not read. The offset is kept
            // unscaled, since the screen height counts when the drag is played.
            if (ok && d.contains("by")) {
                ok = detail::ReadFloats(d["by"], by, 2);
                if (ok) {
                    step.by = {by[0], by[1]};
                    step.relative = true;
                }
            } else if (ok) {
                ok = d.contains("to") && ReadTarget(d["to"], step.to);
            }
            // A drag without "seconds" takes half a second.
            step.seconds = 0.5f;
            if (ok && d.contains("seconds"))
                ok = json::ToFloat(d["seconds"], step.seconds) && step.seconds >= 0;
        } else if (s.contains("back"))
            step.kind = K::Back;
        else if (s.contains("wait")) {
            step.kind = K::Wait;
            ok = json::ToFloat(s["wait"], step.seconds) && step.seconds >= 0;
        } else if (s.contains("screenshot")) {
            step.kind = K::Screenshot;
            // A file name in the screenshot folder, never a path out of it.
            ok = json::ToString(s["screenshot"], step.text) && Resources::IsPlainName(step.text);
        } else if (const char* key = WaitKey(s)) {
            step.kind = WaitKind(key);
            ok = s[key].is_string();
            if (ok) step.text = s[key].get<std::string>();
            // Accepted beside any of the wait keys, though just waitVisible and waitHidden compare
            // with it.
            if (s.contains("alpha")) ok = ok && json::ToFloat(s["alpha"], step.alpha);
        } else {
            ctx.Problem("unknown step '" + s.begin().key() + "'");
            continue;
        }
        if (!ok || step.timeout < 0) {
            ctx.Problem("step '" + s.begin().key() + "' has a value of the wrong type");
            continue;
        }
        out.steps.push_back(step);
    }
    // Otherwise a later problem reported through ctx would be pinned on the last step.
    ctx.field.clear();
    return ctx.ProblemCount() == before;
}

bool InputScript::Load(const std::string& nameOrPath, InputScript& out) {
    std::string file = nameOrPath;
    std::error_code ec;
    // A name, unless it is a file (a folder called "demo" does not shadow the demo script).
    if (!std::filesystem::is_regular_file(file, ec))
        file = Paths::ContentDir() + "/autoplay/" + nameOrPath + ".json";
    // A name that is not plain still passes if the file built from it exists. A missing plain name
    // goes on to ReadJsonFile, so that its error is logged with the full file name.
    if (!Resources::IsPlainName(nameOrPath) && !std::filesystem::is_regular_file(file, ec)) {
        Log::Error("autoplay: '" + nameOrPath + "' is neither a script name nor a file");
        return false;
    }
    Json j;
    std::string error;
    if (!ReadJsonFile(file, j, error)) {
        Log::Error("autoplay: " + file + ": " + error);
        return false;
    }
    DataContext ctx;
    ctx.file = file;
    // The name used in log lines: "demo" for a file demo.json.
    out.name = std::filesystem::path(file).stem().string();
    return Parse(j, out, ctx);
}

ScriptRunner& ScriptRunner::Start(InputScript script) {
    Engine& e = Engine::Current();
    auto runner = std::make_unique<ScriptRunner>();
    runner->script_ = std::move(script);
    // BeginFrame() and OnQuit() index the steps while Running, so an empty script has to count as
    // passed from the start.
    if (runner->script_.steps.empty()) runner->state_ = State::Passed;
    Log::Info("autoplay: " + runner->script_.name + " starts (" +
              std::to_string(runner->script_.steps.size()) + " steps)");
    return static_cast<ScriptRunner&>(e.AddModule(std::move(runner)));
}

// Splits at the first slash: "Canvas/Menu/Play" looks for "Menu/Play" below each root called
// "Canvas", going on to the next such root when one lacks it. The object may be inactive; callers
// test that themselves.
GameObject* ScriptRunner::FindPath(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : AllRootObjects()) {
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        if (GameObject* g = root->FindChild(std::string_view(path).substr(slash + 1))) return g;
    }
    return nullptr;
}

bool ScriptRunner::ScreenPointOf(const std::string& path, Vec2& out) {
    GameObject* o = FindPath(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    Vec3 world;
    if (auto* rt = o->GetRectTransform()) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // The midpoint of two opposite corners is the centre of the rectangle, wherever its pivot
        // lies.
        world = (c[0] + c[2]) * 0.5f;
    } else {
        world = o->GetTransform()->Position();
    }
    out = Screen::WorldToScreenPoint(world);
    return true;
}

// A missing or inactive object counts as alpha 0, the same as one faded out completely.
float ScriptRunner::VisibleAlpha(GameObject* o) {
    if (!o || !o->ActiveInHierarchy()) return 0;
    return CanvasGroup::EffectiveAlpha(o);
}

bool ScriptRunner::Resolve(const ScriptTarget& t, Vec2& out) {
    if (t.path.empty()) {
        out = t.point;
        return true;
    }
    // A pinned target needs its object too: the recorded point is used only once the object is
    // there and active, so a replay does not press on an empty place.
    if (!ScreenPointOf(t.path, out)) return false;
    if (t.pinned) out = t.point;
    return true;
}

// Describes the step at index_, so it must be called before Next() moves past it.
void ScriptRunner::Fail(const std::string& why) {
    state_ = State::Failed;
    failure_ = "autoplay " + script_.name + ": step " + std::to_string(index_ + 1) + " (" +
               script_.steps[size_t(index_)].Describe() + ") " + why;
    Log::Error(failure_);
}

void ScriptRunner::Next() {
    ++index_;
    // These two belong to a single step: the next one starts its own clock and has to see its own
    // target before "gone" can count.
    stepBegun_ = false;
    targetSeen_ = false;
    if (size_t(index_) >= script_.steps.size()) {
        state_ = State::Passed;
        Log::Info("autoplay: " + script_.name + " finished");
    }
}

// Shared by BeginFrame() and OnQuit(). It may set targetSeen_, so asking has an effect on later
// calls for the same step.
bool ScriptRunner::ConditionHolds(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
        // Reached from OnQuit(), where a plain wait still open counts as done; BeginFrame() times
        // waits itself.
        case K::Wait:
            return true;
        case K::WaitActive: {
            GameObject* o = FindPath(step.text);
            return o && o->ActiveInHierarchy();
        }
        case K::WaitVisible:
            // The exact opposite of the test for WaitHidden: with an alpha of 0.5, an object at
            // 0.5 is hidden and one at 0.51 is visible.
            return VisibleAlpha(FindPath(step.text)) > step.alpha;
        case K::WaitInactive:
        case K::WaitHidden: {
            // Gone counts once the object was seen in this step; a path that never named
            // anything (a typo) never holds.
            GameObject* o = FindPath(step.text);
            if (!o) return targetSeen_;
            targetSeen_ = true;
            return step.kind == K::WaitInactive ? !o->ActiveInHierarchy()
                                                : VisibleAlpha(o) <= step.alpha;
        }
        case K::WaitScene: {
            Scene* s = Engine::Current().Scenes().ActiveScene();
            return s && s->Name() == step.text;
        }
        case K::WaitLog:
            return Log::Contains(step.text);
        default:
            return false;  // input that would never be given
    }
}

void ScriptRunner::OnQuit() {
    if (state_ != State::Running) return;
    // The button is still down, so the step's release was not given and it cannot count as done.
    if (dragging_ || holding_) {
        Fail(std::string("did not end: the app quit during the ") + (dragging_ ? "drag" : "tap"));
        return;
    }
    // Passes over remaining steps whose condition already holds. A waitLog whose text was logged
    // and a wait of 2 s after it let the script pass; a tap left over fails it. Next() ends the
    // loop by setting Passed.
    while (state_ == State::Running) {
        if (!ConditionHolds(script_.steps[size_t(index_)])) {
            Fail("did not happen before the app quit");
            return;
        }
        Next();
    }
}

void ScriptRunner::BeginFrame() {
    if (state_ != State::Running) return;
    const TimeState& time = Engine::Current().Time();
    Input& input = Input::Get();
    const ScriptStep& step = script_.steps[size_t(index_)];
    // The clock starts in the first frame that looks at the step, not when the one before it
    // finished, so elapsed is 0 in that frame.
    if (!stepBegun_) {
        stepBegun_ = true;
        stepStart_ = time.time;
        logMark_ = 0;
    }
    double elapsed = time.time - stepStart_;
    float timeout = step.timeout > 0 ? step.timeout : script_.timeout;
    using K = ScriptStep::Kind;
    Vec2 p;
    switch (step.kind) {
        case K::Tap:
            if (holding_) {
                // Counts from the press, not from the start of the step, which may have waited for
                // its target. The margin keeps rounding in the summed time from adding a frame.
                if (time.time - holdStart_ >= step.hold - 1e-6) {
                    // Releases where it pressed, even if the object has moved meanwhile.
                    input.PointerUp(holdAt_);
                    holding_ = false;
                    Next();
                }
                return;
            }
            [[fallthrough]];
        case K::Press:
        case K::Move:
        case K::Release:
            if (!Resolve(step.target, p)) {
                // The target may appear shortly: wait for it within the timeout.
                if (elapsed > timeout) Fail("found no active object '" + step.target.path + "'");
                return;
            }
            // A held tap presses now and stays the current step; the branch at the top of this
            // case releases it in a later frame.
            if (step.kind == K::Tap && step.hold > 0) {
                input.PointerDown(p);
                holding_ = true;
                holdStart_ = time.time;
                holdAt_ = p;
                Log::Info("autoplay: " + step.Describe());
                return;
            }
            if (step.kind == K::Tap) input.Tap(p);
            if (step.kind == K::Press) input.PointerDown(p);
            if (step.kind == K::Move) input.PointerMove(p);
            if (step.kind == K::Release) input.PointerUp(p);
            // Logged before Next(), so the last step's line comes ahead of "finished".
            Log::Info("autoplay: " + step.Describe());
            Next();
            return;
        case K::Drag: {
            if (!dragging_) {
                bool found = Resolve(step.target, dragFrom_);
                // The offset is given for a screen 1080 high: at a height of 540, a "by" of [100,
                // 0] moves 50 pixels.
                if (found && step.relative)
                    dragTo_ = dragFrom_ + step.by * (float(Screen::Height()) / 1080.0f);
                else if (found)
                    found = Resolve(step.to, dragTo_);
                // Both ends must be found in the same frame before the button goes down; until
                // then the step tries again each frame. They then stay fixed, even if the objects
                // move.
                if (!found) {
                    if (elapsed > timeout) Fail("found no active object for the drag");
                    return;
                }
                dragging_ = true;
                dragStart_ = time.time;
                input.PointerDown(dragFrom_);
                Log::Info("autoplay: " + step.Describe());
                // The press has this frame to itself; movement starts with the next one.
                return;
            }
            double since = time.time - dragStart_;
            // Zero seconds would divide by zero, so such a drag ends in the frame after its press.
            float t = step.seconds > 0 ? float(since / step.seconds) : 1.0f;
            if (t >= 1) {
                // Moves to the exact end first, since the last frame seldom falls on t = 1.
                input.PointerMove(dragTo_);
                input.PointerUp(dragTo_);
                dragging_ = false;
                Next();
                return;
            }
            // A straight line at even speed: 0.125 s into a drag of 0.5 s, t is 0.25, so from x
            // 100 to 300 the pointer is at 150.
            input.PointerMove(dragFrom_ + (dragTo_ - dragFrom_) * t);
            return;
        }
        case K::Back:
            input.KeyDown(Key::Back);
            input.KeyUp(Key::Back);
            Log::Info("autoplay: back");
            Next();
            return;
        case K::Wait:
            // WaitSecondsBetween() picks recorded waits for this same rule and margin, so change
            // both together. No timeout applies here, and a wait of 0 still uses up its frame.
            if (elapsed >= step.seconds - 1e-6) Next();
            return;
        case K::Screenshot:
            Log::Info("autoplay: " + step.Describe());
            // Without a callback the step just passes.
            if (onScreenshot) onScreenshot(step.text);
            Next();
            return;
        case K::WaitActive:
        case K::WaitVisible:
        case K::WaitInactive:
        case K::WaitHidden:
        case K::WaitScene:
        case K::WaitLog: {
            // Tested before the timeout, so a condition that comes true in the very frame the time
            // runs out still passes.
            if (ConditionHolds(step)) {
                Next();
            } else if (elapsed > timeout) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%g", double(timeout));
                Fail(std::string("timed out after ") + buf + " s");
            }
            return;
        }
    }
}

}  // namespace stage
