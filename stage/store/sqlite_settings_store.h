#pragma once
// The settings store on disk: SQLite in WAL mode, every write committed at once.
#include <memory>
#include <string>

#include "stage/core/settings_store.h"

namespace stage {

// A store in the SQLite file at `path` (folders are created). A corrupt or unreadable file is
// reported, moved aside and replaced by a fresh store; when even that fails, an in-memory
// store is returned so the game still starts.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path);

}  // namespace stage
