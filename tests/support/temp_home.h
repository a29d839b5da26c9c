#pragma once
// A throwaway home folder for a test: HOME and the XDG folders point into a fresh temporary
// folder while it lives, so nothing reads or writes the user's own pictures, cache or data.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace stage::testing {

class TempHome {
public:
    TempHome() {
        // Under the test programs' own temporary folder when they have one.
        const char* tmp = std::getenv("TEST_TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp/") + "/wandlight-home-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        dir_ = made ? std::filesystem::path(made) : std::filesystem::path("/tmp/wandlight-home");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_PICTURES_DIR"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        setenv("HOME", dir_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_PICTURES_DIR");
    }
    ~TempHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path Pictures() const { return dir_ / "Pictures"; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace stage::testing
