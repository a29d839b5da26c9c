/*
 * Tests the settings store through its public calls, first as behaviour that the in-memory and
 * file stores must share, then for the file store alone. The shared tests take a bool that picks
 * the store, and call Reopen() where a value must outlive the open store. The file tests prepare a
 * path, open it and check the log, the files left behind and the values. The log is global, so it
 * is cleared before the step whose messages matter.
 */
#include "stage/core/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <variant>

#include "stage/core/log.h"
#include "stage/store/sqlite_settings_store.h"
#include "tests/stage/store/temp_folder.h"

namespace stage {
namespace {

using Value = std::variant<int, float, std::string>;

// The type held by the variant decides which setter and getter are used for the key.
struct Case {
    const char* key;
    Value value;
};

// Edge values of every type, and keys and strings that would break SQL built from text.
const Case kCases[] = {
    {"zero", 0},
    {"negative", -7},
    {"int max", INT_MAX},
    {"int min", INT_MIN},
    {"tenth", 0.1f},
    {"tiny", -2.5e-8f},
    {"huge", 3.4e38f},
    {"empty", std::string()},
    {"hello", std::string("hello")},
    {"unicode", std::string("小狐狸 🦊")},
    {"quote'); DROP TABLE settings; --", std::string("it's \"quoted\"")},
    {"", std::string("empty key")},
    {"multi\nline", std::string("a\nb\0c", 5)},
};

// A variant holds one type at a time, so exactly one of the three lines stores something.
void Write(SettingsStore& store, const Case& c) {
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// Reads `c.key` as its own type, expecting the value back exactly.
void ExpectStored(const SettingsStore& store, const Case& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
        // The fallbacks 42, 42.f and "x" do not occur in kCases, so a read that falls back cannot
        // pass for a stored value.
        EXPECT_EQ(store.GetInt(c.key, 42), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        EXPECT_EQ(store.GetFloat(c.key, 42.f), *f);
    } else {
        EXPECT_EQ(store.GetString(c.key, "x"), std::get<std::string>(c.value));
    }
}

bool LoggedAt(LogLevel level, const std::string& fragment) {
    for (const LogLine& line : Log::Lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Each test runs against the in-memory store and the file store; Reopen() closes and
// reopens the file (the in-memory store stays as it is).
class SettingsStoreTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Cleared before opening, so messages from the open itself count in the tests.
        Log::Clear();
        store_ = Open();
    }
    bool OnFile() const { return GetParam(); }
    std::unique_ptr<SettingsStore> Open() {
        return OnFile() ? OpenSettingsFile(folder_ / "settings.db") : SettingsStore::InMemory();
    }
    SettingsStore& Reopen() {
        if (OnFile()) {
            // The old store is closed before the new one opens, so the values must come from the
            // file. References to the old store are invalid afterwards.
            store_.reset();
            store_ = Open();
        }
        return *store_;
    }

    // Declared before store_, so the store is destroyed first and has closed its file when the
    // folder goes.
    testing::TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreTest, TypedValuesReadBackExactlyAndSurviveReopening) {
    // All cases are written before any is read, which also catches one key overwriting another.
    for (const Case& c : kCases) Write(*store_, c);
    for (const Case& c : kCases) ExpectStored(*store_, c);
    Reopen();
    for (const Case& c : kCases) ExpectStored(*store_, c);
    EXPECT_FALSE(LoggedAt(LogLevel::Warning, "settings"));
    EXPECT_FALSE(LoggedAt(LogLevel::Error, "settings"));
}

TEST_P(SettingsStoreTest, MissingKeysReadZeroEmptyOrTheFallbackQuietly) {
    EXPECT_FALSE(store_->HasKey("absent"));
    EXPECT_EQ(store_->GetInt("absent"), 0);
    EXPECT_EQ(store_->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store_->GetString("absent"), "");
    EXPECT_EQ(store_->GetInt("absent", 5), 5);
    EXPECT_EQ(store_->GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store_->GetString("absent", "dflt"), "dflt");
    // A missing key is a normal case, unlike a value of the wrong type, and must not log.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_P(SettingsStoreTest, ReadingTheWrongTypeWarnsWithTheKeyAndFallsBack) {
    store_->SetString("volume", "loud");
    store_->SetInt("stars", 3);
    store_->SetFloat("speed", 2.5f);

    // The fallback is returned, not 0 and not an attempt to parse the text.
    EXPECT_EQ(store_->GetInt("volume", 7), 7);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "'volume'"));
    EXPECT_EQ(store_->GetString("stars", "none"), "none");
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "'stars'"));
    EXPECT_EQ(store_->GetInt("speed", -1), -1);
    // Numbers are not converted: the int 3 read as a float gives the fallback 9, just as the float
    // 2.5 read as an int gives -1 above.
    EXPECT_EQ(store_->GetFloat("stars", 9.f), 9.f);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "'speed'"));
    // The stored values are untouched by the failed reads.
    EXPECT_EQ(Reopen().GetString("volume"), "loud");
    EXPECT_EQ(store_->GetInt("stars"), 3);
}

TEST_P(SettingsStoreTest, OverwritingReplacesValueAndType) {
    store_->SetInt("level", 1);
    store_->SetInt("level", 2);
    EXPECT_EQ(store_->GetInt("level"), 2);
    store_->SetString("level", "two");
    EXPECT_EQ(Reopen().GetString("level"), "two");
    // The last write made the key a string, so the earlier int 2 must be gone and the fallback
    // comes back.
    EXPECT_EQ(store_->GetInt("level", -1), -1);
}

TEST_P(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    for (const Case& c : kCases) Write(*store_, c);
    store_->DeleteKey("hello");
    // Deleting a key that does not exist must do no harm to the others.
    store_->DeleteKey("never written");
    EXPECT_FALSE(Reopen().HasKey("hello"));
    EXPECT_EQ(store_->GetString("hello"), "");
    // The key is a const char*, so it is wrapped in a std::string to compare the text and not the
    // pointers.
    for (const Case& c : kCases)
        if (std::string(c.key) != "hello") ExpectStored(*store_, c);

    store_->DeleteAll();
    for (const Case& c : kCases) EXPECT_FALSE(store_->HasKey(c.key)) << c.key;
    // Checked again after reopening, so that the deletion is known to have reached the file.
    Reopen();
    for (const Case& c : kCases) EXPECT_FALSE(store_->HasKey(c.key)) << c.key;

    // A store that was emptied must still accept new values.
    store_->SetInt("again", 1);
    EXPECT_EQ(Reopen().GetInt("again"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothStores, SettingsStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// --- The file store only ---

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // store opens the path.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files in `folder` whose names start with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

TEST(SettingsFileTest, CreatesMissingFolders) {
    testing::TempFolder folder;
    std::string path = folder / "a/b/c/settings.db";
    // None of the folders a, b and c exists yet. The temporary store closes before the next line
    // reopens the file.
    OpenSettingsFile(path)->SetInt("n", 4);
    EXPECT_EQ(OpenSettingsFile(path)->GetInt("n"), 4);
}

// The bytes are a std::string and not a C string because one case contains a zero byte.
struct BrokenFile {
    const char* name;
    std::string bytes;
};

class CorruptFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(CorruptFileTest, IsLoggedMovedAsideAndReplacedByAFreshStore) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    WriteFile(path, GetParam().bytes);
    Log::Clear();

    auto store = OpenSettingsFile(path);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "'" + path + "' is corrupt or unreadable"));
    auto aside = FilesStartingWith(folder.path(), "settings.db.corrupt-");
    // Exactly one file must be set aside; this stops the test before aside[0] is read from an
    // empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), GetParam().bytes);

    store->SetString("name", "Mia");
    // Closes the fresh store so that the next line proves the value was saved in the new file.
    store.reset();
    EXPECT_EQ(OpenSettingsFile(path)->GetString("name"), "Mia");
}

// The last case is 18 bytes long: 15 characters, a zero, \x10 and the literal's own terminator. It
// starts like a real database but ends inside the 100-byte header.
INSTANTIATE_TEST_SUITE_P(Kinds, CorruptFileTest,
                         ::testing::Values(BrokenFile{"Garbage", std::string(4096, '\x5a')},
                                           BrokenFile{"Text", "volume=3\nmusic=on\n"},
                                           BrokenFile{"TruncatedHeader",
                                                      std::string("SQLite format 3\0\x10", 18)}),
                         [](const auto& info) { return info.param.name; });

TEST(SettingsFileTest, AnUnusablePlaceFallsBackToMemoryAndSaysSo) {
    testing::TempFolder folder;
    WriteFile(folder / "blocker", "a file, not a folder");
    // The parent of this path is a plain file, so neither the folder nor the database can be
    // created.
    std::string path = folder / "blocker/settings.db";
    Log::Clear();

    auto store = OpenSettingsFile(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "memory only"));
    // The message names the path, so that a user can tell which place failed.
    EXPECT_TRUE(LoggedAt(LogLevel::Error, path));
    store->SetFloat("speed", 1.25f);
    EXPECT_EQ(store->GetFloat("speed"), 1.25f);
    // The file in the way belongs to someone else and must not be replaced or moved aside.
    EXPECT_EQ(ReadFile(folder / "blocker"), "a file, not a folder");
}

}  // namespace
}  // namespace stage
