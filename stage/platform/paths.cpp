/*
 * Works out the data and cache folders on each request and tries to create them before returning
 * the path. For data, a folder given to SetDataDir() wins; otherwise an absolute XDG variable
 * decides, then a default under the home folder.
 */
#include "stage/platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
    // With XDG_CACHE_HOME unset and HOME=/home/u, the base is /home/u/.cache and the result
    // /home/u/.cache/wandlight.
    if (base.empty() || !base.is_absolute()) base = fs::path(HomeDir()) / underHome;
    return (base / "wandlight").string();
}

std::string Ensure(std::string dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is only logged and the path is still returned, so getting a path does not prove
    // that the folder exists.
    if (ec) Log::Warning("paths: cannot create folder '" + dir + "': " + ec.message());
    return dir;
}
}  // namespace

std::string DataDir() {
    const std::string& chosen = DataOverride();
    return Ensure(chosen.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : chosen);
}

std::string CacheDir() {
    return Ensure(XdgDir("XDG_CACHE_HOME", ".cache"));
}

void SetDataDir(std::string dir) {
    DataOverride() = std::move(dir);
}

}  // namespace stage::Paths
