// The settings file under faults of the disk and of its content: a file that cannot be used
// right now is never touched; only a damaged or foreign file is set aside; the game starts.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/store/sqlite_settings_store.h"
#include "tests/stage/store/faulty_vfs.h"
#include "tests/stage/store/temp_folder.h"
#include "tests/support/harness.h"

namespace stage {
namespace {

namespace fs = std::filesystem;
using testing::Fault;
using testing::FaultyVfs;

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes exact for the
// comparisons below.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts only lines logged at Error level since the last Log::Clear(), so each test clears the log
// before the step it checks.
int ErrorsContaining(const std::string& fragment) {
    int n = 0;
    for (const auto& line : Log::Lines())
        n += line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos;
    return n;
}

// Looks at the prefix alone, because the rest of the name is not fixed here.
int FilesSetAside(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().starts_with("settings.db.corrupt-");
    return n;
}

// A healthy store with a few hundred rows (several pages), closed cleanly.
void WriteHealthyStore(const std::string& path) {
    auto store = OpenSettingsFile(path);
    store->SetString("name", "Mia");
    store->SetInt("LastLevel", 3);
    // The values alone take 300 * 40 = 12000 bytes, so cutting the file in half is sure to lose
    // real content.
    for (int i = 0; i < 300; ++i) store->SetString("row" + std::to_string(i), std::string(40, 'x'));
}

// The game comes up on its start scene with the store at `path`.
void ExpectGameStarts(const std::string& path) {
    testing::Harness h;
    // The harness owns the store from here and lets go of it on return, so callers can inspect or
    // reopen the file afterwards.
    h.GetEngine().ReplaceStore(OpenSettingsFile(path));
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(0.5f);
    ASSERT_NE(h.GetEngine().Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Start");
}

// One way in which the file cannot be used although nothing is wrong with its content.
struct KeptCase {
    const char* name;
    Fault fault;
    bool directory;       // a folder stands where the file should be
    bool valuesReadable;  // this session still sees what was saved
    const char* said;     // the one message at open
};

class SettingsFileKeptTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(SettingsFileKeptTest, IsLeftAsItIsAndTheGameRunsFromMemory) {
    const KeptCase& c = GetParam();
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    if (c.directory)
        fs::create_directories(path + "/inside");
    else
        WriteHealthyStore(path);
    // Taken after WriteHealthyStore has closed its store, so these are the final bytes on disk.
    std::string before = c.directory ? "" : ReadBytes(path);
    {
        // Lives only in this block, so the checks after it go through the normal file system
        // again.
        FaultyVfs vfs(c.fault);
        Log::Clear();
        auto store = OpenSettingsFile(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(ErrorsContaining(c.said), 1);
        // Together with the line above, this shows that the expected message is the only settings
        // error at open.
        EXPECT_EQ(ErrorsContaining("settings:"), 1) << "said once";
        EXPECT_EQ(store->GetString("name"), c.valuesReadable ? "Mia" : "");
        store->SetString("name", "Zoe");  // kept for this session only
        EXPECT_EQ(store->GetString("name"), "Zoe");
        // Closes the first store before the game opens the same path, still under the fault.
        store.reset();
        ExpectGameStarts(path);
    }
    EXPECT_EQ(FilesSetAside(folder.path()), 0);
    // A folder has no bytes to compare; the nested folder still being there shows that it was not
    // removed or replaced.
    if (c.directory) {
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
        return;
    }
    // Equal bytes prove that "Zoe" never reached the file, not even when the store was closed.
    EXPECT_EQ(ReadBytes(path), before);
    auto reopened = OpenSettingsFile(path);
    EXPECT_EQ(reopened->GetString("name"), "Mia");
    EXPECT_EQ(reopened->GetInt("LastLevel"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFileKeptTest,
    ::testing::Values(KeptCase{"DiskFull", Fault::DiskFull, false, true, "memory only"},
                      KeptCase{"PermissionDenied", Fault::PermissionDenied, false, false,
                               "memory only"},
                      KeptCase{"ReadOnly", Fault::ReadOnly, false, true, "is read-only"},
                      KeptCase{"DirectoryAtThePath", Fault::None, true, false, "memory only"}),
    [](const auto& info) { return info.param.name; });

// Makes the damaged content from the bytes of a healthy file; RandomBytes and ForeignFile ignore
// their input.
struct DamagedCase {
    const char* name;
    std::string (*bytes)(const std::string& healthy);
};

std::string Truncated(const std::string& healthy) {
    return healthy.substr(0, healthy.size() / 2);
}
std::string RandomBytes(const std::string&) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& b : bytes) b = char(random());
    return bytes;
}
std::string ForeignFile(const std::string&) {
    static const char kPngHeader[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    // The explicit length keeps the zero bytes inside the array, where a plain C string would end
    // at the first one; the - 1 drops the terminator.
    return std::string(kPngHeader, sizeof kPngHeader - 1);
}

class SettingsFileSetAsideTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SettingsFileSetAsideTest, IsMovedAsideAndAFreshStoreKeepsNewValues) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    WriteHealthyStore(path);
    std::string damaged = GetParam().bytes(ReadBytes(path));
    fs::remove(path);
    WriteBytes(path, damaged);
    Log::Clear();

    // The first open of the damaged file happens in here, and the store is closed again on return,
    // before the folder is searched.
    ExpectGameStarts(path);
    EXPECT_EQ(ErrorsContaining("is corrupt or unreadable"), 1);
    ASSERT_EQ(FilesSetAside(folder.path()), 1);
    for (const auto& e : fs::directory_iterator(folder.path())) {
        if (e.path().filename().string().starts_with("settings.db.corrupt-")) {
            // The file set aside must hold the damaged bytes unchanged, so that nothing is lost
            // for a later rescue.
            EXPECT_EQ(ReadBytes(e.path().string()), damaged);
        }
    }

    // The temporary store closes at the end of the statement, so the next line reads from the file
    // and not from memory.
    OpenSettingsFile(path)->SetString("name", "Zoe");
    EXPECT_EQ(OpenSettingsFile(path)->GetString("name"), "Zoe");
}

INSTANTIATE_TEST_SUITE_P(Damage, SettingsFileSetAsideTest,
                         ::testing::Values(DamagedCase{"Truncated", Truncated},
                                           DamagedCase{"RandomBytes", RandomBytes},
                                           DamagedCase{"ForeignFile", ForeignFile}),
                         [](const auto& info) { return info.param.name; });

TEST(SettingsFileFaultTest, AWriteThatFailsLeavesReadsAsTheyWere) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    // Declared before the stores so that it is destroyed after them; their connections still use
    // it.
    FaultyVfs vfs(Fault::None);
    auto store = OpenSettingsFile(path);
    store->SetInt("LastLevel", 3);
    store->SetString("name", "Mia");

    // The database is already open, so the fault now strikes in Write and Truncate.
    vfs.Set(Fault::DiskFull);
    Log::Clear();
    store->SetInt("LastLevel", 5);
    store->SetString("fresh", "value");
    store->DeleteKey("name");
    store->DeleteAll();
    // One error for each of the four changes above: two sets, one DeleteKey and one DeleteAll.
    EXPECT_EQ(ErrorsContaining("the old value stays"), 4);
    EXPECT_EQ(store->GetInt("LastLevel"), 3);
    EXPECT_FALSE(store->HasKey("fresh"));
    EXPECT_EQ(store->GetString("name"), "Mia");

    vfs.Set(Fault::None);
    // The same open store must recover once the disk has room, without being reopened.
    store->SetInt("LastLevel", 6);
    store.reset();
    auto reopened = OpenSettingsFile(path);
    EXPECT_EQ(reopened->GetInt("LastLevel"), 6);
    // The failed deletes must not take effect later either.
    EXPECT_EQ(reopened->GetString("name"), "Mia");
}

}  // namespace
}  // namespace stage
