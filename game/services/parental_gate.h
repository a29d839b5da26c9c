#pragma once
// The grown-ups' gate before anything leaves the game (a store page, a web page, the rating
// page, an e-mail): a sum of two numbers from 2 to 9 that makes 10 or more, typed as two
// digits on number buttons. A child tapping at random passes once in a hundred tries; a
// parent answers in two seconds. A wrong answer asks a new sum; cancel or the back key
// closes the gate and returns to the game.
//
//   ParentalGate::Ask(this, [this] { OpenStorePage(); });
//
// Both callbacks are bound to their owner: once it is destroyed, neither runs. The gate is a
// candy card like the plug-in's stand-in dialogs (only one open at a time; asking while
// another is open cancels at once).
#include <functional>
#include <string>
#include <vector>

#include "game/services/plugin_dialog.h"
#include "stage/core/owner.h"

namespace wl {

class ParentalGate : public PluginDialog {
    STAGE_COMPONENT(ParentalGate, PluginDialog)
public:
    static constexpr const char* kTemplate = "Dialogs/ParentalGate";

    // The number buttons, digit 0 first.
    std::vector<stage::Ref<stage::Button>> digitBtns;
    stage::Ref<stage::Text> question;
    stage::Ref<stage::Text> answer;

    // Opens the gate over the game. `onPassed` runs once the sum is answered, `onCancelled`
    // when the gate closes without it; both as code of `owner`, and never once it is gone.
    // Returns the gate (null when none could open; `onCancelled` has run then).
    static ParentalGate* Ask(const stage::Object* owner, std::function<void()> onPassed,
                             std::function<void()> onCancelled = {});
    // The open gate, if any.
    static ParentalGate* Current();

    // A digit typed on the number buttons.
    void Press(int digit);
    void NewQuestion();
    int Expected() const { return first_ + second_; }
    const std::string& Typed() const { return typed_; }
    bool Passed() const { return passed_; }

protected:
    void BindButtons() override;
    void OnDestroy() override;
    bool OpensOverAnother() const override { return true; }
    std::string CloseLog() const override { return "ParentalGate: closed"; }

private:
    void ShowQuestion();
    void Finish(bool passed);

    int first_ = 0;
    int second_ = 0;
    std::string typed_;
    bool passed_ = false;
    bool finished_ = false;
    stage::Owner owner_;
    std::function<void()> onPassed_;
    std::function<void()> onCancelled_;
};

}  // namespace wl
