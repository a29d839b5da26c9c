/*
 * Opens a dialog with a small sum and runs one of two callbacks depending on how it ends. Ask
 * creates the dialog from its template and hands it the owner and callbacks; the digit buttons
 * feed Press, which judges the answer once enough digits are in. A right answer and a closing
 * dialog both end in Finish, which lets only the first outcome count.
 */
#include "game/services/parental_gate.h"

#include "game/localization/my_app_language.h"
#include "stage/core/dispatch.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/resources.h"

namespace wl {
namespace {

stage::Ref<ParentalGate> current;

// Runs `fn` as code of `owner` while it lives.
void RunOwned(const char* what, const stage::Owner& owner, const std::function<void()>& fn) {
    if (!fn || !owner.Alive()) return;
    stage::Dispatch(what, owner, fn);
}

}  // namespace

STAGE_REGISTER(ParentalGate) {
    t.Field("digitBtns", &ParentalGate::digitBtns)
        .Field("question", &ParentalGate::question)
        .Field("answer", &ParentalGate::answer);
    t.Method("Press", &ParentalGate::Press).Method("NewQuestion", &ParentalGate::NewQuestion);
}

ParentalGate* ParentalGate::Ask(const stage::Object* owner, std::function<void()> onPassed,
                                std::function<void()> onCancelled) {
    stage::Owner bound(owner);
    stage::GameObject* go = stage::Resources::Instantiate(kTemplate);
    ParentalGate* gate = go ? go->GetComponent<ParentalGate>() : nullptr;
    // A dialog that is already being destroyed gave way to another one. It has not received the
    // callbacks yet, so its own OnDestroy runs none and the cancel below happens once.
    if (!gate || go->IsDestroying()) {
        stage::Log::Warning(gate ? "ParentalGate: another dialog is open"
                                 : "ParentalGate: no gate template '" + std::string(kTemplate) +
                                       "'");
        if (go && !gate) stage::Destroy(go);
        RunOwned("ParentalGate cancel", bound, onCancelled);
        return nullptr;
    }
    gate->owner_ = bound;
    gate->onPassed_ = std::move(onPassed);
    gate->onCancelled_ = std::move(onCancelled);
    current = gate;
    stage::Log::Info("ParentalGate: asked");
    return gate;
}

ParentalGate* ParentalGate::Current() {
    return current.Get();
}

void ParentalGate::BindButtons() {
    // Each button's index is its digit, so the order of the list matters. A wrong number of
    // buttons only logs a warning.
    for (size_t d = 0; d < digitBtns.size() && d < 10; ++d)
        OnClick(digitBtns[d], "digitBtns", [this, d] { Press(int(d)); });
    if (digitBtns.size() != 10)
        stage::Log::Warning("ParentalGate: expected 10 digit buttons, got " +
                            std::to_string(digitBtns.size()));
    NewQuestion();
}

void ParentalGate::NewQuestion() {
    // Two numbers from 2 to 9 whose sum has two digits.
    first_ = stage::Random::Range(2, 10);
    // The lower bound keeps the sum at 10 or more: a first number of 2 allows 8 or 9, while 9
    // allows 2 to 9. The sums run from 10 to 18.
    second_ = stage::Random::Range(std::max(2, 10 - first_), 10);
    typed_.clear();
    ShowQuestion();
}

void ParentalGate::ShowQuestion() {
    const bool chinese = MyAppLanguage::Get() == MyAppLanguageType::Chinese;
    if (question)
        question->SetText(std::to_string(first_) + " + " + std::to_string(second_) + " = ?");
    if (answer) {
        // Empty places show as underscores, so a typed 1 reads "1_".
        std::string shown = typed_;
        while (shown.size() < 2) shown += "_";
        answer->SetText(chinese ? "答案：" + shown : "Answer: " + shown);
    }
}

void ParentalGate::Press(int digit) {
    if (finished_ || digit < 0 || digit > 9) return;
    typed_ += char('0' + digit);
    const std::string expected = std::to_string(Expected());
    // Nothing is judged until both digits are in. For 14, a first 1 or 7 just waits; then "14"
    // passes and "15" brings a new sum.
    if (typed_.size() < expected.size()) {
        ShowQuestion();
        return;
    }
    if (typed_ == expected) {
        Finish(true);
        return;
    }
    stage::Log::Info("ParentalGate: wrong answer, a new sum");
    NewQuestion();
}

void ParentalGate::Finish(bool passed) {
    if (finished_) return;
    // Set before the dialog is destroyed, so that OnDestroy does not report a cancel after a pass.
    finished_ = true;
    passed_ = passed;
    stage::Log::Info(passed ? "ParentalGate: passed" : "ParentalGate: cancelled");
    // Owner and callback move to locals, so the last call does not depend on the dialog's members
    // once it is being destroyed.
    auto owner = owner_;
    auto fn = passed ? std::move(onPassed_) : std::move(onCancelled_);
    onPassed_ = nullptr;
    onCancelled_ = nullptr;
    if (passed && !GetGameObject()->IsDestroying()) stage::Destroy(GetGameObject());
    RunOwned(passed ? "ParentalGate pass" : "ParentalGate cancel", owner, fn);
}

void ParentalGate::OnDestroy() {
    // Cancel, the back key, or the gate's scene going away.
    if (!finished_) Finish(false);
    PluginDialog::OnDestroy();
}

}  // namespace wl
