/*
 * Keeps log lines in memory for searching and echoes them to stderr. The minimum level decides
 * whether a line is handled at all, while the echo switch and echo level narrow only what reaches
 * stderr. All state is global to the process and used without locking.
 */
#include "stage/core/log.h"

#include <cstdio>

#include "stage/core/run_state.h"

namespace stage::Log {
namespace {
constexpr size_t kMaxKept = 20000;
// A function-local static is built on first use, so code that logs during static initialization
// finds it ready.
std::vector<LogLine>& Kept() {
    static std::vector<LogLine> lines;
    return lines;
}
LogLevel g_minimum = LogLevel::Debug;
LogLevel g_echoLevel = LogLevel::Debug;
int g_errors = 0;
bool g_echo = true;

// The lines belong to one run; the level and the echo are the process's settings.
STAGE_RUN_STATE_RESET(LogLines) {
    Kept().clear();
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Notice:
            return "notice";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Write(LogLevel level, std::string_view text) {
    // Counted apart from the kept lines, so trimming old ones does not lower the count.
    if (level == LogLevel::Error) ++g_errors;
    if (level < g_minimum) return;
    auto& lines = Kept();
    // At 20000 lines the oldest 10000 go in one step, so the cost of shifting the rest is not paid
    // on every write.
    if (lines.size() >= kMaxKept) lines.erase(lines.begin(), lines.begin() + kMaxKept / 2);
    lines.push_back({level, std::string(text)});
    // A string_view need not end in a null character, hence the explicit length.
    if (g_echo && level >= g_echoLevel) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
}

const std::vector<LogLine>& Lines() {
    return Kept();
}

bool Contains(std::string_view fragment) {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int Count(std::string_view fragment) {
    int n = 0;
    for (const auto& line : Kept())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int ErrorCount() {
    return g_errors;
}

void Clear() {
    Kept().clear();
}
void SetMinimumLevel(LogLevel level) {
    g_minimum = level;
}
void SetEcho(bool echo) {
    g_echo = echo;
}
void SetEchoLevel(LogLevel level) {
    g_echoLevel = level;
}

bool ParseLevel(std::string_view name, LogLevel& level) {
    std::string lower;
    // Lowers ASCII letters only, whatever the locale: "WARNING" matches "warning". On no match,
    // level keeps its value.
    for (char c : name) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Notice, LogLevel::Warning,
                       LogLevel::Error})
        if (lower == Prefix(l)) {
            level = l;
            return true;
        }
    return false;
}

}  // namespace stage::Log
