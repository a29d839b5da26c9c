/*
 * Ties the leave button to quitting the app; opening, closing and the back key are handled by
 * PluginDialog.
 */
#include "game/services/exit_confirm_dialog.h"

#include "stage/core/log.h"
#include "stage/platform/application.h"

namespace wl {

STAGE_REGISTER(ExitConfirmDialog) {
    t.Field("leaveBtn", &ExitConfirmDialog::leaveBtn);
    t.Method("Stay", &ExitConfirmDialog::Stay).Method("Leave", &ExitConfirmDialog::Leave);
}

void ExitConfirmDialog::BindButtons() {
    // A bare this is enough, because OnClick checks that the dialog is alive first.
    OnClick(leaveBtn, "leaveBtn", [this] { Leave(); });
}

void ExitConfirmDialog::Leave() {
    stage::Log::Info("ExitConfirmDialog: leave");
    stage::Application::Quit();
}

}  // namespace wl
