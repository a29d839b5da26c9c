#pragma once
// Opens a file or folder with the desktop's own opener (xdg-open), without a shell: the path
// is handed over as one argument. The opener runs detached; nothing waits for it.
#include <functional>
#include <string>

namespace stage::DesktopOpen {

// False (logged) when the opener cannot be started, also when xdg-open is not installed.
bool Open(const std::string& path);
// Tests see what would be opened instead of starting anything; an empty function restores
// the real opener.
void SetOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace stage::DesktopOpen
