#include "game/services/exit_confirm_dialog.h"

#include "game/common/my_play_sound.h"
#include "game/localization/my_app_language.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/platform/application.h"
#include "stage/tween/shortcuts.h"

namespace wl {

stage::Ref<ExitConfirmDialog> ExitConfirmDialog::open_;

STAGE_REGISTER(DialogText) {
    t.Field("text", &DialogText::text);
    t.Field("chinese", &DialogText::chinese);
    t.Field("english", &DialogText::english);
}

STAGE_REGISTER(ExitConfirmDialog) {
    t.Field("stayBtn", &ExitConfirmDialog::stayBtn)
        .Field("leaveBtn", &ExitConfirmDialog::leaveBtn)
        .Field("panel", &ExitConfirmDialog::panel)
        .Field("texts", &ExitConfirmDialog::texts);
    t.Method("Stay", &ExitConfirmDialog::Stay)
        .Method("Leave", &ExitConfirmDialog::Leave)
        .Method("UpdateTexts", &ExitConfirmDialog::UpdateTexts);
}

void ExitConfirmDialog::Awake() {
    if (open_ && open_.Get() != this) {
        stage::Log::Info("ExitConfirmDialog: already open");
        stage::Destroy(GetGameObject());
        return;
    }
    open_ = this;
}

void ExitConfirmDialog::Start() {
    if (open_.Get() != this) return;
    UpdateTexts();
    stage::Ref<ExitConfirmDialog> self(this);
    if (stayBtn)
        stayBtn->onClick.AddListener([self] {
            if (self) self->Stay();
        });
    else
        stage::Log::Warning("ExitConfirmDialog: stayBtn is null");
    if (leaveBtn)
        leaveBtn->onClick.AddListener([self] {
            if (self) self->Leave();
        });
    else
        stage::Log::Warning("ExitConfirmDialog: leaveBtn is null");
    if (panel) {
        // On unscaled time: the dialog opens even while the game is paused.
        panel->SetLocalScale({0.6f, 0.6f, 1});
        stage::Tweens::Scale(panel.Get(), stage::Vec3{1, 1, 1}, 0.3f)
            .SetEase(stage::Ease::OutBack)
            .SetUpdate(true);
    }
    MyPlaySound::Play("chuxian", 0);
}

void ExitConfirmDialog::UpdateTexts() {
    const bool chinese = MyAppLanguage::Get() == MyAppLanguageType::Chinese;
    for (const DialogText& t : texts)
        if (t.text) t.text->SetText(chinese ? t.chinese : t.english);
}

void ExitConfirmDialog::Stay() {
    stage::Log::Info("ExitConfirmDialog: stay");
    if (open_.Get() == this) open_ = nullptr;
    stage::Destroy(GetGameObject());
}

void ExitConfirmDialog::Leave() {
    stage::Log::Info("ExitConfirmDialog: leave");
    stage::Application::Quit();
}

}  // namespace wl
