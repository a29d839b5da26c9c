/*
 * Opens a dialog from a resource path when a button is clicked, unless one is open; the button is
 * looked up once, in Start.
 */
#include "game/shell/quit_button.h"

#include "game/services/plugin_dialog.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(QuitButton) {
    t.Field("btn", &QuitButton::btn).Field("dialog", &QuitButton::dialog);
    t.Method("Ask", &QuitButton::Ask);
}

void QuitButton::Start() {
    if (!btn) btn = GetComponent<stage::Button>();
    if (!btn) {
        stage::Log::Warning("QuitButton: no button on " + GetGameObject()->Path());
        return;
    }
    // btn may sit on another object and outlive this component, so the listener tests its Ref on
    // each click.
    stage::Ref<QuitButton> self(this);
    btn->onClick.AddListener([self] {
        if (self) self->Ask();
    });
}

void QuitButton::Ask() {
    if (PluginDialog::AnyOpen()) return;
    if (!stage::Resources::Instantiate(dialog))
        stage::Log::Error("QuitButton: no dialog template '" + dialog + "'");
}

}  // namespace wl
