#include "game/presentation/scene_helpers.h"

#include <algorithm>

#include "game/common/array_tools.h"
#include "game/presentation/coordinate_conversion.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/platform/screen.h"
#include "stage/render/sprite_renderer.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(ViewController) {
    t.Method("Play", &ViewController::Play).Method("End", &ViewController::End);
}
STAGE_REGISTER(TemplateShooter) {
    t.Field("templates", &TemplateShooter::templates)
        .Field("exports", &TemplateShooter::exports)
        .Field("durationMin", &TemplateShooter::durationMin)
        .Field("durationMax", &TemplateShooter::durationMax)
        .Field("moveDistance", &TemplateShooter::moveDistance);
    t.Method("Shot", &TemplateShooter::ShotByName);
}
STAGE_REGISTER(MyEditorScriptCtrl) {
    t.Field("isPlayOnEditor", &MyEditorScriptCtrl::isPlayOnEditor)
        .Field("finEvent", &MyEditorScriptCtrl::finEvent);
    t.Method("Play", &MyEditorScriptCtrl::Play).Method("Finish", &MyEditorScriptCtrl::Finish);
}
STAGE_REGISTER(PositionZ20) {
    t.Method("Run", &PositionZ20::Run);
}
STAGE_REGISTER(ZeroStartPos) {}
STAGE_REGISTER(Image2SpriteRenderer) {
    t.Method("Exec", &Image2SpriteRenderer::Exec);
}

// ---- ViewController ----

void ViewController::Play() {
    if (auto* view = GetComponent<ViewDisplay>()) view->Show();
}

void ViewController::End() {
    if (auto* view = GetComponent<ViewDisplay>()) view->Hide();
}

// ---- TemplateShooter ----

void TemplateShooter::Start() {
    moveDistance = CoordinateConversion::UIDistance2World *
                   float(std::max(stage::Screen::Width(), stage::Screen::Height())) * 1.2f;
}

stage::GameObject* TemplateShooter::Shot() {
    std::vector<const stage::GameObject*> kinds;
    for (const auto& t : templates)
        if (t) kinds.push_back(t.Get());
    std::vector<stage::Transform*> starts;
    for (const auto& e : exports)
        if (e) starts.push_back(e.Get());
    if (kinds.empty() || starts.empty()) {
        stage::Log::Warning("TemplateShooter: needs a template and a launch point on " +
                            GetGameObject()->Name());
        return nullptr;
    }
    const stage::GameObject* kind = ArrayTools::GetRandomItem(kinds);
    stage::Transform* start = ArrayTools::GetRandomItem(starts);
    stage::GameObject* copy = stage::Instantiate(kind, start->GetGameObject(), false);
    if (!copy) return nullptr;
    stage::Transform* t = copy->GetTransform();
    t->SetPosition(start->Position());
    copy->SetActive(true);  // a template kept inactive in the scene flies visibly
    const stage::Vec3 right = start->TransformVector({1, 0, 0}).Normalized();
    const stage::Vec3 end = start->Position() + right * moveDistance;
    stage::Ref<stage::GameObject> ref(copy);
    stage::Tweens::Move(t, end, stage::Random::Range(durationMin, durationMax)).OnComplete([ref] {
        if (ref) stage::Destroy(ref.Get());
    });
    return copy;
}

// ---- MyEditorScriptCtrl, PositionZ20, ZeroStartPos ----

void MyEditorScriptCtrl::Awake() {
    GetGameObject()->SetActive(!isPlayOnEditor);
}

void PositionZ20::Change(stage::Transform* transform) {
    if (!transform) return;
    stage::Vec3 p = transform->LocalPosition();
    p.z = 0;
    transform->SetLocalPosition(p);
    for (size_t i = 0; i < transform->ChildCount(); ++i) Change(transform->GetChild(i));
}

void ZeroStartPos::Awake() {
    GetTransform()->SetLocalPosition({0, 0, 0});
}

// ---- Image2SpriteRenderer ----

void Image2SpriteRenderer::Exec() {
    for (stage::Image* image : GetGameObject()->GetComponentsInChildren<stage::Image>(true)) {
        auto* renderer = image->GetGameObject()->GetOrAddComponent<stage::SpriteRenderer>();
        renderer->sprite = image->sprite;
        renderer->color = image->color;
        stage::DestroyImmediate(image);
    }
}

}  // namespace wl
