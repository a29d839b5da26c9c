/*
 * Keeps one dialog at a time as the open one, in the static open_, and gives it the back key.
 * Awake claims that slot or destroys the newcomer, Start fills in the texts, binds the buttons and
 * plays the pop-in, and OnDestroy hands the slot back to the dialog beneath, if there was one.
 * Start and Update check the slot first, so a dialog that does not hold it stays inert.
 */
#include "game/services/plugin_dialog.h"

#include "game/common/my_play_sound.h"
#include "game/localization/my_app_language.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/tween/shortcuts.h"

namespace wl {

stage::Ref<PluginDialog> PluginDialog::open_;

STAGE_REGISTER(DialogText) {
    t.Field("text", &DialogText::text);
    t.Field("chinese", &DialogText::chinese);
    t.Field("english", &DialogText::english);
}

STAGE_REGISTER(PluginDialog) {
    t.Field("closeBtn", &PluginDialog::closeBtn)
        .Field("panel", &PluginDialog::panel)
        .Field("texts", &PluginDialog::texts);
    t.Method("Close", &PluginDialog::Close).Method("UpdateTexts", &PluginDialog::UpdateTexts);
}

void PluginDialog::Awake() {
    if (open_ && !IsOpenOne()) {
        // A second copy goes away without touching open_, so the dialog already showing keeps the
        // slot and the back key.
        if (!OpensOverAnother()) {
            stage::Log::Info(Type().name + ": a dialog is already open");
            stage::Destroy(GetGameObject());
            return;
        }
        beneath_ = open_;
    }
    open_ = this;
}

void PluginDialog::OnDestroy() {
    // A rejected copy never took the slot, so its end must not clear it for the dialog that did.
    if (IsOpenOne()) open_ = beneath_;
}

void PluginDialog::Start() {
    if (!IsOpenOne()) return;
    UpdateTexts();
    OnClick(closeBtn, "closeBtn", [this] { Close(); });
    BindButtons();
    if (panel) {
        // On unscaled time: the dialog opens even while the game is paused.
        panel->SetLocalScale({0.6f, 0.6f, 1});
        stage::Tweens::Scale(panel.Get(), stage::Vec3{1, 1, 1}, 0.3f)
            .SetEase(stage::Ease::OutBack)
            .SetUpdate(true);
    }
    MyPlaySound::Play("chuxian", 0);
}

void PluginDialog::Update() {
    if (IsOpenOne() && stage::Input::BackKeyDown()) Close();
}

void PluginDialog::OnClick(const stage::Ref<stage::Button>& button, const char* field,
                           std::function<void()> action) {
    if (!button) {
        stage::Log::Warning(Type().name + ": " + field + " is null");
        return;
    }
    button->onClick.AddListener(std::move(action), this);
}

void PluginDialog::UpdateTexts() {
    // Languages other than Chinese get the English text.
    const bool chinese = MyAppLanguage::Get() == MyAppLanguageType::Chinese;
    for (const DialogText& t : texts)
        if (t.text) t.text->SetText(chinese ? t.chinese : t.english);
}

void PluginDialog::Close() {
    // Destruction waits for the end of the frame; a click and a back press in one frame would
    // otherwise log the close twice.
    if (GetGameObject()->IsDestroying()) return;
    stage::Log::Info(CloseLog());
    // Stays the open one until it is gone, so a back press in this frame reaches no one else.
    stage::Destroy(GetGameObject());
}

}  // namespace wl
