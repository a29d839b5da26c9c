#pragma once
// The desktop's stand-in for the phone's exit dialog, created by the plug-in simulator when
// the game asks for "ShowExit": stay (its close button, or the back key) closes it, leave
// quits the app.
#include <string>

#include "game/services/plugin_dialog.h"

namespace wl {

class ExitConfirmDialog : public PluginDialog {
    STAGE_COMPONENT(ExitConfirmDialog, PluginDialog)
public:
    stage::Ref<stage::Button> leaveBtn;

    void Stay() { Close(); }
    void Leave();

protected:
    void BindButtons() override;
    std::string CloseLog() const override { return "ExitConfirmDialog: stay"; }
};

}  // namespace wl
