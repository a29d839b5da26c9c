/*
 * Puts a layer between SQLite and its default file system that makes chosen operations fail. The
 * constructor copies the default VFS, swaps in four functions from here and registers the copy as
 * default, so databases opened afterwards come through Open. Open places a shim in front of the
 * real file, and the shim's methods forward to that file, with Write and Truncate checking g_fault
 * first. A FaultyVfs must outlive the connections opened through it, because SQLite keeps a
 * pointer to its vfs_.
 */
#include "tests/stage/store/faulty_vfs.h"

#include <cstring>

namespace stage::testing {
namespace {

// Shared by all instances. DiskFull is checked at open, write and truncate, the other faults only
// at open, so setting those does not affect files that are already open.
Fault g_fault = Fault::None;

// base must stay the first member: SQLite holds only a sqlite3_file pointer, which Real() casts
// back to the shim.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Read has no such check, so stored data stays readable on a full disk.
    if (g_fault == Fault::DiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_fault == Fault::DiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// With version 2, SQLite uses the methods up to xShmUnmap, so the last two entries may be null.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open only if pMethods is set, so the early returns below
    // need no cleanup.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    std::error_code ec;
    if (g_fault == Fault::PermissionDenied && mainDb) return SQLITE_CANTOPEN;
    // A null name means a temporary file, which passes. A missing journal is refused here, while
    // an existing database opens and fails later in Write.
    if (g_fault == Fault::DiskFull && name && !std::filesystem::exists(name, ec))
        return SQLITE_CANTOPEN;
    // READWRITE | CREATE (2 | 4) becomes READONLY (1), and the real open gets the changed flags.
    if (g_fault == Fault::ReadOnly && mainDb && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) shim->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xFullPathname(real, name, n, out);
}

}  // namespace

FaultyVfs::FaultyVfs(Fault fault) {
    // Looked up before registering, while the default is still the file system to forward to.
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    vfs_ = *real;
    vfs_.iVersion = 1;
    vfs_.zName = "faulty";
    vfs_.pAppData = real;
    // SQLite allocates this many bytes per open file: the shim, then the real file that Open
    // places at shim + 1.
    vfs_.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    g_fault = fault;
    sqlite3_vfs_register(&vfs_, 1);
}

void FaultyVfs::Set(Fault fault) {
    g_fault = fault;
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    g_fault = Fault::None;
}

}  // namespace stage::testing
