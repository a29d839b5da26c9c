/*
 * Binds the rate button to a log line followed by the base class's Close, so rating and dismissing
 * end the same way.
 */
#include "game/services/rate_prompt_dialog.h"

#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(RatePromptDialog) {
    t.Field("rateBtn", &RatePromptDialog::rateBtn);
    t.Method("Rate", &RatePromptDialog::Rate);
}

void RatePromptDialog::BindButtons() {
    OnClick(rateBtn, "rateBtn", [this] { Rate(); });
}

void RatePromptDialog::Rate() {
    stage::Log::Info("RatePromptDialog: rate (no rating page on desktop)");
    Close();
}

}  // namespace wl
