#pragma once
// The typed in-memory store. The file store keeps its read cache in one and writes through
// the hooks below; both share the typed read rules.
#include <map>
#include <string>

#include "stage/core/settings_store.h"

namespace stage {

// One stored value as text, with the type it was written as ("int", "float" or "string").
struct SettingEntry {
    std::string type;
    std::string value;
    bool operator==(const SettingEntry&) const = default;
};

class MemorySettingsStore : public SettingsStore {
public:
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

protected:
    // Called before the cache changes; a backing file overrides these. On false (logged) the
    // cache stays as it was, so reads never show a value that was not saved.
    virtual bool Put(const std::string& /*key*/, const SettingEntry& /*entry*/) { return true; }
    virtual bool Erase(const std::string& /*key*/) { return true; }
    virtual bool EraseAll() { return true; }

public:
    // Fills the cache without writing through (values read from elsewhere).
    void Preload(std::map<std::string, SettingEntry> entries) { entries_ = std::move(entries); }
    // Every stored value, by key.
    const std::map<std::string, SettingEntry>& Entries() const { return entries_; }

protected:
    std::map<std::string, SettingEntry> entries_;

private:
    void Set(const std::string& key, SettingEntry entry);
    // The stored text of `key` when it holds a `type` value; logs a type mismatch.
    const std::string* Find(const std::string& key, const char* type) const;
};

}  // namespace stage
