/*
 * Sets up an engine for a test and drives it as a player would. The constructor registers the
 * types, builds the engine, installs its modules and prepares content and store, in that order.
 * Input calls go to the shared Input object and show their effect once frames are stepped, which
 * Tap and Back do themselves while the pointer calls leave it to the test. PlayScript combines
 * these parts: it prepares renderer, store and scene, then steps frames until the script's runner
 * stops or time runs out.
 */
#include "tests/support/harness.h"

#include "demo/register_types.h"
#include "game/register_types.h"
#include "stage/core/resources.h"
#include "stage/core/scene.h"
#include "stage/engine_modules.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/register_types.h"
#include "stage/render/renderer.h"
#include "stage/core/transform.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/input_script.h"

namespace stage::testing {

void RegisterAllTypes() {
    stage::RegisterTypes();
    wl::RegisterTypes();
    demo::RegisterTypes();
}

Harness::Harness(EngineOptions options) {
    RegisterAllTypes();
    engine_ = std::make_unique<Engine>(std::move(options));
    ModuleOptions modules;
    modules.audioOutput = AudioOutput::None;
    InstallModules(*engine_, modules);
    Resources::AddSearchRoot(WANDLIGHT_TEST_CONTENT_DIR);
    // A returning player's store: the privacy consent was given on an earlier run, so scenes
    // that open on the start screen play as they always do. Tests of the first start delete it.
    engine_->Store().SetInt("Privacy consent", 1);
}

Harness::~Harness() {
    engine_.reset();
}

bool Harness::LoadScene(const std::string& name) {
    return engine_->Scenes().LoadScene(name);
}

bool Harness::LoadSceneJson(const std::string& json, const std::string& name) {
    return engine_->Scenes().LoadSceneFromJson(name, json);
}

GameObject* Harness::Find(const std::string& path) const {
    // "Canvas/Panel" splits into the root "Canvas" and the rest "Panel". Without a slash, substr
    // takes the whole path as the root's name.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : AllRootObjects()) {
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        // A miss does not end the search, since another root may have the same name and hold the
        // child.
        if (GameObject* g = root->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

float Harness::GroupAlpha(const std::string& path) const {
    GameObject* o = Find(path);
    if (!o) return -1;
    auto* g = o->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

float Harness::ShownAlpha(const std::string& path) const {
    GameObject* o = Find(path);
    if (!o || !o->ActiveInHierarchy()) return 0;
    // The walk starts at the object itself: its own group at 0.5 under a parent's at 0.5 gives
    // 0.25.
    float a = 1;
    for (Transform* t = o->GetTransform(); t; t = t->Parent())
        if (auto* g = t->GetGameObject()->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool Harness::ScreenPointOf(const std::string& path, Vec2& out) const {
    return ScriptRunner::ScreenPointOf(path, out);
}

void Harness::PointerDown(Vec2 screen, int pointer) {
    Input::Get().PointerDown(screen, pointer);
}
void Harness::PointerMove(Vec2 screen, int pointer) {
    Input::Get().PointerMove(screen, pointer);
}
void Harness::PointerUp(Vec2 screen, int pointer) {
    Input::Get().PointerUp(screen, pointer);
}

bool Harness::Tap(const std::string& path) {
    Vec2 p;
    if (!ScreenPointOf(path, p)) return false;
    Input::Get().Tap(p);
    Frames(2);
    return true;
}

void Harness::Back() {
    Input::Get().KeyDown(Key::Back);
    Input::Get().KeyUp(Key::Back);
    Frames(1);
}

bool Harness::PlayScript(const std::string& script, std::string& failure,
                         const std::function<void()>& eachFrame, float limitSeconds) {
    InputScript s;
    if (!InputScript::Load(script, s)) {
        failure = "script '" + script + "' did not load";
        return false;
    }
    AddOffscreenRenderer(640, 360);
    // A script that brings its store starts from it, as it does in the app.
    if (s.start.hasStore) {
        // Only the store is applied, from a copy, as s must stay whole for the runner. It comes
        // before the scene load so that the scene opens on the script's store.
        ScriptStart storeOnly;
        storeOnly.hasStore = true;
        storeOnly.store = s.start.store;
        ApplyScriptStart(storeOnly, *engine_);
    }
    if (!s.scene.empty() && !LoadScene(s.scene)) {
        failure = "no scene " + s.scene;
        return false;
    }
    ScriptRunner& runner = ScriptRunner::Start(std::move(s));
    // The time limit becomes a frame count: a step of 0.25 s turns 120 s into 480 frames.
    int frames = int(limitSeconds / engine_->Options().fixedStep);
    for (int i = 0; i < frames && runner.GetState() == ScriptRunner::State::Running; ++i) {
        Frames(1);
        if (eachFrame) eachFrame();
        if (engine_->QuitRequested()) runner.OnQuit();
    }
    // Still running here means the frames ran out; otherwise the runner's own text is passed on.
    if (runner.GetState() == ScriptRunner::State::Running)
        failure = "did not finish in time";
    else
        failure = runner.Failure();
    return runner.GetState() == ScriptRunner::State::Passed;
}

void Harness::AddOffscreenRenderer(int width, int height) {
    // An existing renderer is kept, whatever its size.
    if (!Renderer::Get()) Renderer::CreateOffscreen(*engine_, width, height);
}

}  // namespace stage::testing
