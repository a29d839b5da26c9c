#include "game/dress_up/dress_up_finish.h"

#include <algorithm>

#include "game/dress_up/dress_up_system_create2.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(DressUpChangeListener) {}

void DressUpChangeListener::Listen(DressUpSystemCreate2* screen) {
    if (!screen) {
        stage::Log::Warning(Type().name + ": no dress-up screen on " + GetGameObject()->Name());
        return;
    }
    screen_ = screen;
    screen->dressUpChangeEvent.AddListener(
        [this](const std::string& type, const std::string& item) { OnChange(type, item); }, this);
}

STAGE_REGISTER(DressUpFinishBtn) {
    t.Field("count", &DressUpFinishBtn::count).Field("isShow", &DressUpFinishBtn::isShow);
}

void DressUpFinishBtn::Start() {
    count = 0;
    isShow = false;
    auto* screen = GetGameObject()->GetComponentInParent<DressUpSystemCreate2>(true);
    Listen(screen);
    if (!screen) return;
    stage::Ref<DressUpSystemCreate2> target(screen);
    GetGameObject()->GetOrAddComponent<stage::Button>()->onClick.AddListener([target] {
        if (target) target->Finish();
    });
}

void DressUpFinishBtn::OnChange(const std::string&, const std::string&) {
    ++count;
    if (count < kChanges || isShow) return;
    isShow = true;
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
}

STAGE_REGISTER(DressUpFinishCheck) {
    t.Field("changeCount", &DressUpFinishCheck::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck::targetTypeNames)
        .Field("oneTypeOneTime", &DressUpFinishCheck::oneTypeOneTime)
        .Field("count", &DressUpFinishCheck::count);
}

void DressUpFinishCheck::Start() {
    Listen(GetGameObject()->GetComponent<DressUpSystemCreate2>());
}

void DressUpFinishCheck::OnChange(const std::string& typeName, const std::string&) {
    auto found = std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName);
    if (found == targetTypeNames.end()) return;
    ++count;
    if (oneTypeOneTime) targetTypeNames.erase(found);
    if (count >= changeCount && screen_) screen_->ShowFinishBtn();
}

STAGE_REGISTER(DressUpFinishCheck2) {
    t.Field("changeCount", &DressUpFinishCheck2::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck2::targetTypeNames)
        .Field("count", &DressUpFinishCheck2::count);
}

void DressUpFinishCheck2::Start() {
    Listen(GetGameObject()->GetComponent<DressUpSystemCreate2>());
}

void DressUpFinishCheck2::OnChange(const std::string& typeName, const std::string&) {
    if (std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName) ==
        targetTypeNames.end())
        return;
    ++count;
    if (count >= changeCount && screen_) screen_->ShowFinishBtn();
}

STAGE_REGISTER(DressUpUseToolAnim) {
    t.Field("item", &DressUpUseToolAnim::item);
    t.Method("Play", &DressUpUseToolAnim::Play);
}

void DressUpUseToolAnim::Play() {
    if (!item) return;
    auto* jump = item->GetOrAddComponent<UIJumpAnim>();
    jump->isLoop = false;
    jump->Play();
}

}  // namespace wl
