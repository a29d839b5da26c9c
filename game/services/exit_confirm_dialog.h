#pragma once
// The desktop's stand-in for the phone's exit dialog, created by the plug-in simulator when
// the game asks for "ShowExit": a small confirm panel over the game. Stay closes it, leave
// quits the app. Its texts follow the app language. One is open at a time: a second copy
// closes itself.
#include <string>
#include <vector>

#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"

namespace wl {

// A text of the dialog in both languages.
struct DialogText {
    STAGE_RECORD(DialogText)

    stage::Ref<stage::Text> text;
    std::string chinese;
    std::string english;
};

class ExitConfirmDialog : public stage::Component {
    STAGE_COMPONENT(ExitConfirmDialog, stage::Component)
public:
    stage::Ref<stage::Button> stayBtn;
    stage::Ref<stage::Button> leaveBtn;
    // Pops in when the dialog opens.
    stage::Ref<stage::Transform> panel;
    std::vector<DialogText> texts;

    void Stay();
    void Leave();
    // Puts the texts of the current app language.
    void UpdateTexts();

protected:
    void Awake() override;
    void Start() override;

private:
    static stage::Ref<ExitConfirmDialog> open_;
};

}  // namespace wl
