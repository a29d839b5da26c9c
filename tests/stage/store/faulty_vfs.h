#pragma once
// An SQLite file system over the default one that fails as a full disk, a file without
// permission or a read-only file would. It is the default while an instance lives.
#include <sqlite3.h>

#include <filesystem>

namespace stage::testing {

enum class Fault {
    None,
    DiskFull,          // writes fail; files that do not exist yet cannot be created
    PermissionDenied,  // the database file cannot be opened at all
    ReadOnly,          // the database file (not its companions) opens for reading only
};

class FaultyVfs {
public:
    explicit FaultyVfs(Fault fault);
    ~FaultyVfs();
    // Changes the fault for files opened before as well as after.
    void Set(Fault fault);
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    sqlite3_vfs vfs_{};
};

}  // namespace stage::testing
