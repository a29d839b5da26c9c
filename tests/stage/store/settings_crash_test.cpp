// A writer killed mid-write never loses or corrupts what it had already written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/store/sqlite_settings_store.h"
#include "tests/stage/store/temp_folder.h"

namespace stage {
namespace {

bool ReadNumber(int fd, int& out) {
    char* at = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = read(fd, at + got, sizeof out - got);
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

// Writes keys `<round>-n<i>`, `<round>-s<i>` and `<round>-last` for i = 0, 1, ... reporting
// each finished i on `fd`, until killed.
[[noreturn]] void WriteUntilKilled(const std::string& path, const std::string& round, int fd) {
    Log::SetEcho(false);
    auto store = OpenSettingsFile(path);
    for (int i = 0;; ++i) {
        store->SetInt(round + "-n" + std::to_string(i), i * 7);
        store->SetString(round + "-s" + std::to_string(i), "value " + std::to_string(i));
        store->SetInt(round + "-last", i);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// Starts a writer, kills it after it reported `reports` writes, and returns the highest
// index it reported as done (-1 when none).
int KillWriterAfter(const std::string& path, const std::string& round, int reports) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);
    int last = -1, i;
    for (int n = 0; n < reports && ReadNumber(fds[0], i); ++n) last = i;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (ReadNumber(fds[0], i)) last = i;  // reports written before the kill landed
    close(fds[0]);
    return last;
}

TEST(SettingsCrashTest, EveryReportedWriteSurvivesAKilledWriter) {
    testing::TempFolder folder;
    std::string path = folder / "settings.db";
    const int kReports[] = {1, 40, 150};
    int lasts[3];
    for (int r = 0; r < 3; ++r) {
        lasts[r] = KillWriterAfter(path, std::string("r").append(std::to_string(r)), kReports[r]);
        ASSERT_GE(lasts[r], kReports[r] - 1);
    }

    Log::Clear();
    auto store = OpenSettingsFile(path);
    EXPECT_FALSE(Log::Contains("corrupt"));
    for (int r = 0; r < 3; ++r) {
        std::string round = std::string("r").append(std::to_string(r));
        SCOPED_TRACE(round);
        EXPECT_GE(store->GetInt(round + "-last", -1), lasts[r]);
        for (int i = 0; i <= lasts[r]; ++i) {
            ASSERT_EQ(store->GetInt(round + "-n" + std::to_string(i), -1), i * 7) << i;
            ASSERT_EQ(store->GetString(round + "-s" + std::to_string(i)),
                      "value " + std::to_string(i))
                << i;
        }
    }
}

}  // namespace
}  // namespace stage
