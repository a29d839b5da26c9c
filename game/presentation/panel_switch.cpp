#include "game/presentation/panel_switch.h"

#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

namespace {
bool Switch(stage::GameObject* panel, bool show) {
    if (!panel) return false;
    if (auto* view = panel->GetComponent<ViewDisplay>()) {
        show ? view->Show() : view->Hide();
        return true;
    }
    if (auto* item = panel->GetComponent<ViewItemDisplay>()) {
        show ? item->Show() : item->Hide();
        return true;
    }
    stage::Log::Warning("panel " + panel->Path() + " has no display to " + (show ? "show" : "hide"));
    return false;
}
}  // namespace

bool ShowPanel(stage::GameObject* panel) { return Switch(panel, true); }
bool HidePanel(stage::GameObject* panel) { return Switch(panel, false); }

}  // namespace wl
