/*
 * Works out folders from environment variables, with fallbacks under the home folder, which itself
 * falls back to the user database and then to the current folder. The data and cache folders are
 * created on request, while the pictures folder is only looked up, by parsing the desktop's
 * user-dirs.dirs text. A folder set through SetDataDir() is kept in a function-local static and
 * replaces the data folder alone.
 */
#include "stage/platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "stage/core/log.h"

namespace stage::Paths {
namespace {
namespace fs = std::filesystem;

std::string& DataOverride() {
    static std::string dir;
    return dir;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    Log::Warning("paths: no home folder known; using the current folder");
    return ".";
}

// An XDG base folder for the game; a relative or empty variable is ignored.
std::string XdgDir(const char* variable, const char* underHome) {
    fs::path base = Env(variable);
    if (base.empty() || !base.is_absolute()) base = fs::path(HomeDir()) / underHome;
    return (base / "wandlight").string();
}

std::string Ensure(std::string dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is only logged and the path still returned, so callers meet it when they use the
    // folder.
    if (ec) Log::Warning("paths: cannot create folder '" + dir + "': " + ec.message());
    return dir;
}
}  // namespace

std::string DataDir() {
    const std::string& chosen = DataOverride();
    // A chosen folder is used as it is, without the "wandlight" subfolder.
    return Ensure(chosen.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : chosen);
}

std::string CacheDir() {
    return Ensure(XdgDir("XDG_CACHE_HOME", ".cache"));
}

// With home "/home/u", the line XDG_PICTURES_DIR="$HOME/Art" gives $HOME/Art once unquoted;
// dropping its first five characters leaves /Art, so the result is "/home/u/Art". A rejected line
// is skipped and leaves an earlier match in place.
std::string UserDirFromText(const std::string& text, const std::string& key,
                            const std::string& home) {
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
        std::string value = line.substr(start + key.size() + 1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        // The size check keeps a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // The file's own rules: "$HOME/..." or an absolute path, nothing else expanded.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            continue;
        if (value.find('$') != std::string::npos || value.find('`') != std::string::npos) continue;
        found = value;  // the last entry wins, as the desktop reads it
    }
    return found;
}

std::string PicturesDir() {
    std::string home = HomeDir();
    fs::path config = Env("XDG_CONFIG_HOME");
    if (config.empty() || !config.is_absolute()) config = fs::path(home) / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string dir = UserDirFromText(text.str(), "XDG_PICTURES_DIR", home);
        // A value of $HOME alone means "not set up" to the desktop.
        auto bare = [](std::string p) {
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            // Trailing slashes go first because lexically_normal() keeps one, and "/home/u/" has
            // to equal "/home/u".
            return fs::path(p).lexically_normal().string();
        };
        if (!dir.empty() && bare(dir) != bare(home)) return dir;
    }
    return (fs::path(home) / "Pictures").string();
}

void SetDataDir(std::string dir) {
    DataOverride() = std::move(dir);
}

}  // namespace stage::Paths
