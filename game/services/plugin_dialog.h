#pragma once
// The desktop's stand-ins for the plug-in's own pages (the exit dialog, the rating prompt),
// created by the plug-in simulator and drawn by the game: a candy card that pops in over the
// game with texts in the app language. Only one is open at a time (a second copy closes
// itself), except a dialog that opens over another (the parental gate over the exit dialog's
// games): the one beneath is the open one again when it closes. While one is open it takes the back key, as the phone's own dialogs do: back
// closes it, and the game's back-key handler leaves it alone.
#include <functional>
#include <string>
#include <vector>

#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"

namespace wl {

// A text of a dialog in both languages.
struct DialogText {
    STAGE_RECORD(DialogText)

    stage::Ref<stage::Text> text;
    std::string chinese;
    std::string english;
};

class PluginDialog : public stage::Component {
    STAGE_COMPONENT(PluginDialog, stage::Component)
public:
    // Closes the dialog, as the back key does.
    stage::Ref<stage::Button> closeBtn;
    // Pops in when the dialog opens.
    stage::Ref<stage::Transform> panel;
    std::vector<DialogText> texts;

    // Logs the close and removes the dialog at the end of the frame.
    void Close();
    // Puts the texts of the current app language.
    void UpdateTexts();
    // A dialog is open (until the end of the frame in which it closes).
    static bool AnyOpen() { return bool(open_); }

protected:
    void Awake() final;
    void Start() final;
    void Update() final;
    void OnDestroy() override;
    // Opens over an open dialog instead of closing itself.
    virtual bool OpensOverAnother() const { return false; }
    // Binds the dialog's own buttons, once it opens.
    virtual void BindButtons() {}
    // The log line of a close.
    virtual std::string CloseLog() const { return Type().name + ": close"; }
    // Runs `action` on a click of `button` while the dialog lives; warns when it is missing.
    void OnClick(const stage::Ref<stage::Button>& button, const char* field,
                 std::function<void()> action);

private:
    bool IsOpenOne() const { return open_.Get() == this; }
    static stage::Ref<PluginDialog> open_;
    stage::Ref<PluginDialog> beneath_;
};

}  // namespace wl
