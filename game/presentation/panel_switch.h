#pragma once
// Shows or hides a panel by whichever display it carries: its ViewDisplay (the groups of a
// close-up, modal or not) or else its ViewItemDisplay. False when it has neither.
namespace stage {
class GameObject;
}

namespace wl {

bool ShowPanel(stage::GameObject* panel);
bool HidePanel(stage::GameObject* panel);

}  // namespace wl
