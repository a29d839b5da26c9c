/*
 * Finds the content and art folders: an environment variable wins, otherwise a subfolder of the
 * share folder worked out from the running executable's path.
 */
#include "stage/core/content_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "stage/core/log.h"

namespace stage::Paths {
namespace {
namespace fs = std::filesystem;

std::string EnvOr(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return value && *value ? value : fallback;
}

std::string FindShareDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        Log::Warning(
            "paths: the executable's folder is unknown; looking for share/wandlight "
            "in the working folder");
        return "share/wandlight";
    }
    // The first parent_path drops the file name, the second its folder: /opt/g/bin/wandlight gives
    // /opt/g/share/wandlight.
    return (exe.parent_path().parent_path() / "share" / "wandlight").lexically_normal().string();
}
}  // namespace

// Every art and content path goes through here: the executable's path is read once.
std::string ShareDir() {
    static const std::string dir = FindShareDir();
    return dir;
}

std::string ContentDir() {
    return EnvOr("WANDLIGHT_CONTENT", ShareDir() + "/content");
}

std::string ArtDir() {
    return EnvOr("WANDLIGHT_ART", ShareDir() + "/art");
}

}  // namespace stage::Paths
