#pragma once
// QuitButton: a small button in a corner of the start screen that asks before the game
// ends. A click opens the exit dialog (stay closes it, leave quits), so a stray tap of a
// child ends nothing; besides Escape it is the way out a parent finds on a desktop.
#include <string>

#include "stage/core/object.h"
#include "stage/core/type_registry.h"

namespace stage {
class Button;
}

namespace wl {

class QuitButton : public stage::Component {
    STAGE_COMPONENT(QuitButton, stage::Component)
public:
    // The button; the one on this object when empty.
    stage::Ref<stage::Button> btn;
    // The dialog's template (a resource path).
    std::string dialog = "Dialogs/ExitConfirm";

    // Opens the dialog, unless a dialog is open already.
    void Ask();

protected:
    void Start() override;
};

}  // namespace wl
