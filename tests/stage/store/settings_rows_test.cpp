// Rows written behind the store's back, as an older or damaged build might have left them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/store/sqlite_settings_store.h"
#include "tests/stage/store/temp_folder.h"

namespace stage {
namespace {

// Runs SQL on a file with the SQLite the engine library already loaded (the tests do not
// link SQLite themselves).
bool RunSql(const std::string& path, const std::string& sql) {
    using Open = int (*)(const char*, void**);
    using Exec = int (*)(void*, const char*, void*, void*, char**);
    using Close = int (*)(void*);
    // Looks the function up by name among the libraries already loaded. The result is null if none
    // exports it, and RunSql then returns false.
    auto open = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, "sqlite3_open"));
    auto exec = reinterpret_cast<Exec>(dlsym(RTLD_DEFAULT, "sqlite3_exec"));
    auto close = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "sqlite3_close"));
    if (!open || !exec || !close) return false;
    void* db = nullptr;
    // Zero is SQLITE_OK. The SQL is skipped when opening fails, but close runs in both cases,
    // since sqlite3_open usually hands out a handle even on failure.
    bool ok = open(path.c_str(), &db) == 0 && exec(db, sql.c_str(), nullptr, nullptr, nullptr) == 0;
    close(db);
    return ok;
}

// The quotes are part of the search, so a key does not match as a piece of a longer word.
bool WarnedAbout(const std::string& key) {
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Warning && line.text.find("'" + key + "'") != std::string::npos)
            return true;
    return false;
}

TEST(SettingsRowsTest, MalformedStoredValuesWarnWithTheKeyAndReadTheFallback) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    // Creates the file and its table, then closes it before RunSql adds rows.
    OpenSettingsFile(path)->SetInt("good", 5);
    ASSERT_TRUE(RunSql(path,
                       "INSERT INTO settings VALUES "
                       "('trailing', 'int', '12abc'), ('overflow', 'int', '99999999999'),"
                       "('blank', 'int', ''), ('word', 'float', 'fast'),"
                       "('odd', 'blob', 'x')"));
    Log::Clear();

    auto store = OpenSettingsFile(path);
    EXPECT_EQ(store->GetInt("good"), 5);
    // Opening the file and reading a good row stay quiet; a bad row is reported only when it is
    // read.
    EXPECT_TRUE(Log::Lines().empty());

    struct Read {
        const char* key;
        bool asFloat;
    };
    // "12abc" must not read as 12, and 99999999999 is above the int maximum of 2147483647. "odd"
    // has a type name the store does not know.
    for (Read read : {Read{"trailing", false}, Read{"overflow", false}, Read{"blank", false},
                      Read{"word", true}, Read{"odd", false}}) {
        SCOPED_TRACE(read.key);
        if (read.asFloat) {
            EXPECT_EQ(store->GetFloat(read.key, 0.5f), 0.5f);
        } else {
            EXPECT_EQ(store->GetInt(read.key, -3), -3);
        }
        EXPECT_TRUE(WarnedAbout(read.key));
        // The row still counts as present although its value cannot be read.
        EXPECT_TRUE(store->HasKey(read.key));
    }
    EXPECT_EQ(store->GetString("odd", "fallback"), "fallback");
    // Writing a good value over a bad row repairs it.
    store->SetInt("trailing", 12);
    EXPECT_EQ(OpenSettingsFile(path)->GetInt("trailing"), 12);
}

TEST(SettingsRowsTest, ADatabaseWithAnotherLayoutIsMovedAside) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    // The table has the expected name but other columns, so the file is valid SQLite and still
    // unusable as a store.
    ASSERT_TRUE(RunSql(path, "CREATE TABLE settings (name TEXT, data BLOB)"));
    Log::Clear();

    auto store = OpenSettingsFile(path);
    EXPECT_TRUE(Log::Contains("'" + path + "' is corrupt or unreadable"));
    store->SetInt("n", 2);
    // Read through a second store while the first is open, so the value must already be in the
    // file.
    EXPECT_EQ(OpenSettingsFile(path)->GetInt("n"), 2);
}

}  // namespace
}  // namespace stage
