// The settings store in an SQLite file: one row per key, every write committed (WAL,
// synchronous=FULL) before the call returns. All rows are read into the cache on open.
#include "stage/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "stage/core/log.h"
#include "stage/core/memory_settings_store.h"
#include "stage/store/store_sync.h"

namespace stage {
namespace {
namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
// The conflict clause relies on `key` being the primary key: saving an existing key rewrites its
// row, so there is one row per key.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// The text must be fetched before its byte count, because fetching may convert the column. Using
// the count keeps embedded zero bytes, and a NULL column becomes an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : "";
}

// How an open ended: usable, unusable because the file is damaged (it may be moved aside),
// or unusable for another reason (locked, no permission, disk full: the file is left alone).
enum class OpenResult { Ok, ReadOnly, Corrupt, Failed };

// Adds the file behind the in-memory store: opening fills `entries_`, and Put, Erase and EraseAll
// write single changes and return whether they were committed. An object is opened once, and only
// an Ok result from Open leaves the write statements ready.
class SqliteSettingsStore final : public MemorySettingsStore {
public:
    explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}

    ~SqliteSettingsStore() override {
        // Finalizing or closing null does nothing, so this also works after a failed or read-only
        // open, when some of the pointers were never set.
        for (sqlite3_stmt* statement : {upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    // Opens the file and loads every row; `error` says why when the result is not Ok. A file
    // that only opens read-only is loaded and reported as ReadOnly.
    OpenResult Open(std::string& error) {
        // SQLite usually sets the handle even when opening fails; it is kept so that Failure can
        // read the error and the destructor can close it.
        bool ok = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr) == SQLITE_OK;
        // SQLite may quietly fall back to read-only access and still report success, so the mode
        // has to be asked for.
        if (ok && sqlite3_db_readonly(db_, "main") == 1) return LoadReadOnly(error);
        if (ok) {
            sqlite3_busy_timeout(db_, 2000);
            // The integrity check comes before the table is created or read, so a damaged file is
            // recognised before any rows are used.
            ok = SetJournal() && Exec("PRAGMA synchronous=FULL") && QuickCheck();
            if (ok && !(Exec(kSchema) && Load() && Prepare(kUpsert, &upsert_) &&
                        Prepare(kDelete, &delete_) && Prepare(kDeleteAll, &deleteAll_))) {
                // Must directly follow the failed step, since it reads the connection's last
                // error. For example, a `settings` table without a `type` column survives CREATE
                // TABLE IF NOT EXISTS, then fails when the SELECT is prepared.
                ForeignLayout();
                ok = false;
            }
        }
        return ok ? OpenResult::Ok : Failure(error);
    }

    // Loads every row without writing anything, not even the WAL's companion files (for a
    // file that cannot be opened for writing). Rows only in an uncheckpointed WAL are missed.
    OpenResult OpenReadOnly(std::string& error) {
        std::string uri = "file:";
        for (unsigned char c : path_) {
            // These characters have a meaning in a URI and would cut the path short or change it;
            // '#' is written as %23.
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                uri += hex;
            } else {
                uri += char(c);
            }
        }
        // Immutable also turns off locking, so a lock held by another program does not block this
        // read.
        uri += "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK)
            return Failure(error);
        return LoadReadOnly(error);
    }

    // Empties this store's cache, so callers take the entries just before discarding the store.
    std::map<std::string, SettingEntry> TakeEntries() { return std::move(entries_); }

protected:
    bool Put(const std::string& key, const SettingEntry& entry) override {
        Bind(upsert_, 1, key);
        Bind(upsert_, 2, entry.type);
        Bind(upsert_, 3, entry.value);
        return Run(upsert_, "save", key);
    }

    bool Erase(const std::string& key) override {
        Bind(delete_, 1, key);
        return Run(delete_, "delete", key);
    }

    bool EraseAll() override { return Run(deleteAll_, "delete", "every key"); }

private:
    OpenResult LoadReadOnly(std::string& error) {
        sqlite3_busy_timeout(db_, 2000);
        if (!QuickCheck()) return Failure(error);
        // The table cannot be created here, so a missing one counts as an empty store and not as
        // an error.
        if (!TableExists()) return OpenResult::ReadOnly;  // nothing stored yet
        return Load() ? OpenResult::ReadOnly : Failure(error);
    }

    OpenResult Failure(std::string& error) {
        // The low byte is the primary code: extended code 267 becomes 11, SQLITE_CORRUPT. A null
        // handle means SQLite could not allocate one.
        int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
        // `problem_` goes first because a quick check that finds damage is itself a successful
        // query and leaves no SQLite error to report. Any `problem_` also makes the result
        // Corrupt, which lets the caller move the file aside.
        error = !problem_.empty() ? problem_ : db_ ? sqlite3_errmsg(db_) : "out of memory";
        bool damaged = !problem_.empty() || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        return damaged ? OpenResult::Corrupt : OpenResult::Failed;
    }

    bool Exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
    }

    // Runs a query and reads the first column of its first row.
    bool QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* statement = nullptr;
        // A query without rows returns false just like a failed one; TableExists depends on this.
        bool ok = Prepare(sql, &statement) && sqlite3_step(statement) == SQLITE_ROW;
        // Copied before finalizing, which frees the statement's text.
        if (ok) out = Text(statement, 0);
        sqlite3_finalize(statement);
        return ok;
    }

    // After a failed read of the table: when SQL itself failed (another program's table of
    // that name), as opposed to the disk or a lock, the file is not ours.
    void ForeignLayout() {
        if ((sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR)
            problem_ = std::string("not a settings store: ") + sqlite3_errmsg(db_);
    }

    bool TableExists() {
        std::string name;
        return QueryText(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", name);
    }

    bool SetJournal() {
        std::string mode;
        if (!QueryText("PRAGMA journal_mode=WAL", mode)) return false;
        if (mode != "wal")
            Log::Warning("settings: '" + path_ + "' runs in journal mode '" + mode + "', not WAL");
        return true;
    }

    bool QuickCheck() {
        std::string result;
        if (!QueryText("PRAGMA quick_check", result)) return false;
        if (result == "ok") return true;
        // Damage may be reported in several rows; the first one is enough for the message.
        problem_ = "integrity check failed: " + result;
        return false;
    }

    bool Load() {
        sqlite3_stmt* statement = nullptr;
        if (!Prepare(kSelectAll, &statement)) return false;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            entries_[Text(statement, 0)] = {Text(statement, 1), Text(statement, 2)};
        sqlite3_finalize(statement);
        // The loop also stops on an error, so only SQLITE_DONE proves that every row was read.
        return rc == SQLITE_DONE;
    }

    static void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
        // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must live
        // until the statement has run. Put and Erase ensure this by calling Run before they
        // return.
        sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
    }

    bool Run(sqlite3_stmt* statement, const char* action, const std::string& key) {
        // With no open transaction, this step also commits. Deleting a key that has no row still
        // ends in SQLITE_DONE and counts as success.
        bool ok = sqlite3_step(statement) == SQLITE_DONE;
        if (!ok)
            Log::Error("settings: could not " + std::string(action) + " '" + key + "' in '" +
                       path_ + "': " + sqlite3_errmsg(db_) + "; the old value stays");
        // Needed after failures too: the statement is reused by the next write and must be reset
        // before it can be bound again. Clearing drops the pointers to the caller's strings.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (ok) SettingsFileWritten(path_);
        return ok;
    }

    std::string path_;
    // Set when the file's content is the reason it cannot be used; while empty, SQLite's own error
    // is reported.
    std::string problem_;
    sqlite3* db_ = nullptr;
    // The write statements are prepared once in Open and reused; they stay null after a read-only
    // open.
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames the file (and its WAL companions) to <path>.corrupt-<timestamp>; returns success.
bool MoveAside(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".corrupt-" + Timestamp();
    // The timestamp only resolves seconds, so a taken name gets "-2", then "-3". Checking the link
    // itself makes a dangling symlink count as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("settings: could not move '" + path + "' aside: " + ec.message());
        return false;
    }
    // SQLite finds these files by the database's name, so leftovers would sit beside the fresh
    // store. One that cannot be renamed is removed.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    Log::Error("settings: moved the unreadable file to '" + aside + "'");
    return true;
}

// The values that can still be read from `path`, kept in memory from now on.
std::unique_ptr<SettingsStore> MemoryCopy(const std::string& path, const std::string& why) {
    auto memory = std::make_unique<MemorySettingsStore>();
    std::error_code ec;
    // A folder or a missing file skips the read and gives an empty memory store.
    if (fs::is_regular_file(path, ec)) {
        SqliteSettingsStore reader(path);
        std::string error;
        // ReadOnly is the success result here; after a failed load the rows read so far are
        // dropped.
        if (reader.OpenReadOnly(error) == OpenResult::ReadOnly)
            memory->Preload(reader.TakeEntries());
    }
    Log::Error("settings: " + why +
               "; the file is left as it is and settings are kept in memory "
               "only this session");
    return memory;
}
}  // namespace

// Tries the file, replaces it at most once if it is corrupt, and otherwise falls back to memory,
// so the result is never null.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Only logged: if the folder is really missing, the open below fails and leads to the memory
    // store.
    if (ec) Log::Error("settings: cannot create folder '" + parent.string() + "': " + ec.message());

    std::string error;
    auto store = std::make_unique<SqliteSettingsStore>(path);
    switch (store->Open(error)) {
        case OpenResult::Ok:
            return store;
        case OpenResult::ReadOnly: {
            auto memory = std::make_unique<MemorySettingsStore>();
            memory->Preload(store->TakeEntries());
            Log::Error("settings: '" + path +
                       "' is read-only; settings are kept in memory only "
                       "this session");
            return memory;
        }
        case OpenResult::Failed:
            store.reset();
            return MemoryCopy(path, "cannot open '" + path + "' (" + error + ")");
        case OpenResult::Corrupt:
            break;
    }
    // The connection must be closed before the rename, because closing can still touch the
    // database and its WAL files under their old names.
    store.reset();
    Log::Error("settings: '" + path + "' is corrupt or unreadable (" + error + ")");
    if (!MoveAside(path)) return MemoryCopy(path, "cannot replace '" + path + "'");
    store = std::make_unique<SqliteSettingsStore>(path);
    if (store->Open(error) == OpenResult::Ok) {
        Log::Info("settings: started a fresh store at '" + path + "'");
        return store;
    }
    store.reset();
    return MemoryCopy(path, "cannot create a fresh store at '" + path + "' (" + error + ")");
}

}  // namespace stage
