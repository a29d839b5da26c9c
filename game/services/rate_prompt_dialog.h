#pragma once
// The desktop's stand-in for the plug-in's common page, a rating prompt, created by the
// plug-in simulator when the game asks for "ShowCommon". Both of its buttons just close it:
// there is no rating page on desktop, and nothing leaves the app from a child's tap.
#include <string>

#include "game/services/plugin_dialog.h"

namespace wl {

class RatePromptDialog : public PluginDialog {
    STAGE_COMPONENT(RatePromptDialog, PluginDialog)
public:
    stage::Ref<stage::Button> rateBtn;

    // Logs that a phone would open the rating page here, and closes.
    void Rate();

protected:
    void BindButtons() override;
};

}  // namespace wl
