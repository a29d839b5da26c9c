#pragma once
// Internal to stage/platform: hands a checked web or store address to the system's browser
// (xdg-open on desktop; a new tab in the browser build).
#include <string>

namespace stage {

void LaunchBrowser(const std::string& address);

}  // namespace stage
