/*
 * Settings are kept as text beside a type name and converted on each typed read. A getter goes
 * through Find, which demands the same type, and numbers are then parsed; if either step fails,
 * the caller's fallback comes back. Changes go first to Put, Erase or EraseAll, and the map
 * follows only when that call returns true.
 */
#include <charconv>
#include <system_error>

#include "stage/core/log.h"
#include "stage/core/memory_settings_store.h"
#include "stage/core/number_text.h"

namespace stage {
namespace {
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// The whole text must be one number: "12x" is refused, as are a leading space, a plus sign and a
// value beyond int.
bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && last == end && !text.empty();
}

bool ParseWhole(const std::string& text, float& out) {
    return ParseWholeNumber(text, out);
}

template <typename T>
T ReadNumber(const std::string* text, const std::string& key, const char* type, T fallback) {
    if (!text) return fallback;
    // Parsed into a local, because from_chars has already written 12 when "12x" is refused.
    T value{};
    if (ParseWhole(*text, value)) return value;
    Log::Warning("settings: key '" + key + "' has a malformed " + type + " value '" + *text +
                 "'; using the fallback");
    return fallback;
}
}  // namespace

// The pointer leads into the map, so it lasts only until that entry is changed or removed. Types
// are not converted: a key written by SetInt and read by GetFloat gives a warning and null.
const std::string* MemorySettingsStore::Find(const std::string& key, const char* type) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.type == type) return &it->second.value;
    Log::Warning("settings: key '" + key + "' holds a value of type " + it->second.type +
                 ", read as " + type + "; using the fallback");
    return nullptr;
}

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const {
    return ReadNumber(Find(key, kInt), key, kInt, fallback);
}

float MemorySettingsStore::GetFloat(const std::string& key, float fallback) const {
    return ReadNumber(Find(key, kFloat), key, kFloat, fallback);
}

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& fallback) const {
    const std::string* text = Find(key, kString);
    return text ? *text : fallback;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
    Set(key, {kInt, std::to_string(value)});
}

void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, {kFloat, FloatText(value)});
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, {kString, value});
}

// True whatever the stored type, so a typed getter may still return its fallback.
bool MemorySettingsStore::HasKey(const std::string& key) const {
    return entries_.count(key) > 0;
}

void MemorySettingsStore::DeleteKey(const std::string& key) {
    if (!entries_.count(key)) return;
    if (Erase(key)) entries_.erase(key);
}

void MemorySettingsStore::DeleteAll() {
    if (EraseAll()) entries_.clear();
}

void MemorySettingsStore::Set(const std::string& key, SettingEntry entry) {
    // Put must come first, as the entry is moved from afterwards.
    if (Put(key, entry)) entries_[key] = std::move(entry);
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace stage
