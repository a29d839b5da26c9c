// The settings store in an SQLite file: one row per key, every write committed (WAL,
// synchronous=FULL) before the call returns. All rows are read into the cache on open.
#include "stage/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "stage/core/log.h"
#include "stage/core/memory_settings_store.h"

namespace stage {
namespace {
namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : "";
}

class SqliteSettingsStore final : public MemorySettingsStore {
public:
    explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}

    ~SqliteSettingsStore() override {
        for (sqlite3_stmt* statement : {upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    // Opens the file and loads every row. On failure returns false with `error` set and
    // `busy` telling whether the file is merely locked by another process.
    bool Open(std::string& error, bool& busy) {
        bool ok = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_busy_timeout(db_, 2000);
            ok = SetJournal() && Exec("PRAGMA synchronous=FULL") && QuickCheck() && Exec(kSchema) &&
                 Load() && Prepare(kUpsert, &upsert_) && Prepare(kDelete, &delete_) &&
                 Prepare(kDeleteAll, &deleteAll_);
        }
        if (ok) return true;
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (!problem_.empty()) error = problem_;
        int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
        busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        return false;
    }

protected:
    void Put(const std::string& key, const SettingEntry& entry) override {
        Bind(upsert_, 1, key);
        Bind(upsert_, 2, entry.type);
        Bind(upsert_, 3, entry.value);
        Run(upsert_, "save", key);
    }

    void Erase(const std::string& key) override {
        Bind(delete_, 1, key);
        Run(delete_, "delete", key);
    }

    void EraseAll() override { Run(deleteAll_, "delete", "every key"); }

private:
    bool Exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
    }

    // Runs a query and reads the first column of its first row.
    bool QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* statement = nullptr;
        bool ok = Prepare(sql, &statement) && sqlite3_step(statement) == SQLITE_ROW;
        if (ok) out = Text(statement, 0);
        sqlite3_finalize(statement);
        return ok;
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
        return rc == SQLITE_DONE;
    }

    static void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
    }

    void Run(sqlite3_stmt* statement, const char* action, const std::string& key) {
        if (sqlite3_step(statement) != SQLITE_DONE)
            Log::Error("settings: could not " + std::string(action) + " '" + key + "' in '" +
                       path_ + "': " + sqlite3_errmsg(db_));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    std::string path_;
    std::string problem_;
    sqlite3* db_ = nullptr;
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
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("settings: could not move '" + path + "' aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    Log::Error("settings: moved the unreadable file to '" + aside + "'");
    return true;
}

std::unique_ptr<SettingsStore> TryOpen(const std::string& path, std::string& error, bool& busy) {
    auto store = std::make_unique<SqliteSettingsStore>(path);
    if (!store->Open(error, busy)) return nullptr;
    return store;
}

std::unique_ptr<SettingsStore> MemoryFallback(const std::string& path) {
    Log::Error("settings: keeping settings in memory only; changes will not be saved to '" + path +
               "'");
    return SettingsStore::InMemory();
}
}  // namespace

std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) Log::Error("settings: cannot create folder '" + parent.string() + "': " + ec.message());

    std::string error;
    bool busy = false;
    if (auto store = TryOpen(path, error, busy)) return store;
    if (busy) {
        Log::Error("settings: '" + path + "' is locked by another process (" + error + ")");
        return MemoryFallback(path);
    }
    if (!fs::exists(fs::symlink_status(path, ec))) {
        Log::Error("settings: cannot create '" + path + "' (" + error + ")");
        return MemoryFallback(path);
    }
    Log::Error("settings: '" + path + "' is corrupt or unreadable (" + error + ")");
    if (!MoveAside(path)) return MemoryFallback(path);
    if (auto store = TryOpen(path, error, busy)) {
        Log::Info("settings: started a fresh store at '" + path + "'");
        return store;
    }
    Log::Error("settings: cannot create a fresh store at '" + path + "' (" + error + ")");
    return MemoryFallback(path);
}

}  // namespace stage
