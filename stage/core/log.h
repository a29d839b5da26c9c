#pragma once
// Log with levels. Every line is kept in memory so tests can read the lines exactly as
// they were written, and echoed to stderr from the echo level up (unless muted).
//
// Levels: Debug and Info for developers (what steps do, what the plug-in is asked), Notice
// for what a player's terminal shows (one line per scene, where a recording asked for goes),
// Warning and Error for problems.
#include <string>
#include <string_view>
#include <vector>

namespace stage {

enum class LogLevel { Debug, Info, Notice, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Notice(std::string_view text) {
    Write(LogLevel::Notice, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Lines written since the last Clear(), oldest first (capped at the newest 20000).
const std::vector<LogLine>& Lines();
// True when some kept line contains `fragment`.
bool Contains(std::string_view fragment);
// Number of kept lines that contain `fragment`.
int Count(std::string_view fragment);
void Clear();
// Errors written since the program started (never cleared, never capped).
int ErrorCount();
// Lines below `level` are neither echoed nor kept.
void SetMinimumLevel(LogLevel level);
// Echo to stderr on or off (tests usually keep it on; benches turn it off).
void SetEcho(bool echo);
// Lines below `level` are kept but not echoed (Debug, the default, echoes all).
void SetEchoLevel(LogLevel level);
// "debug", "info", "notice", "warning" or "error" (any case); false for anything else.
bool ParseLevel(std::string_view name, LogLevel& level);
}  // namespace Log

}  // namespace stage
