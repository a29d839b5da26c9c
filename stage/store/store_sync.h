#pragma once
// Internal to stage/store: told after every committed write of a settings file. On desktop
// the commit is on the disk already; the browser build copies the store's folder to the
// browser's storage (IndexedDB) from here.
#include <string>

namespace stage {

void SettingsFileWritten(const std::string& path);

}  // namespace stage
