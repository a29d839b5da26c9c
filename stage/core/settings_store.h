#pragma once
// Persisted key-value settings: integers, floats and strings.
// A missing int or float reads 0 (or the given default), a missing string reads empty.
#include <memory>
#include <string>

namespace stage {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // A store that lives in memory only (tests, benches). The SQLite file store is
    // OpenSettingsFile in stage/store/sqlite_settings_store.h.
    static std::unique_ptr<SettingsStore> InMemory();
};

}  // namespace stage
