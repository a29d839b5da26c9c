#pragma once
// The settings store on disk: SQLite in WAL mode, every write committed at once.
#include <memory>
#include <string>

#include "stage/core/settings_store.h"

namespace stage {

// A store in the SQLite file at `path` (folders are created). A file SQLite finds corrupt, not
// a database or failing its quick check (or another program's table) is reported, moved aside
// and replaced by a fresh store. A file that cannot be used now (locked, no permission, disk
// full, read-only, a folder in its place) is left as it is: the values that can be read are
// kept in memory for this session, said once. A write that fails leaves what reads return
// unchanged. The game always gets a store.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path);

}  // namespace stage
