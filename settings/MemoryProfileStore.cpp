/*
 * Keeps integers and strings in two separate maps keyed by section and value name. The getters
 * fall back to the caller's default only for names never written.
 */
#include "settings/MemoryProfileStore.h"

int32_t MemoryProfileStore::GetInt(const std::string& section, const std::string& name, int32_t defaultValue) const {
    return StoredInt(section, name).value_or(defaultValue);
}

std::string MemoryProfileStore::GetString(const std::string& section, const std::string& name,
                                          const std::string& defaultValue) const {
    return StoredString(section, name).value_or(defaultValue);
}

void MemoryProfileStore::WriteInt(const std::string& section, const std::string& name, int32_t value) {
    // A repeated write replaces the earlier value. An integer and a string under the same name
    // live side by side, so WriteInt("A", "x", 5) still leaves GetString("A", "x", "d") returning
    // "d".
    integers_[{section, name}] = value;
}

void MemoryProfileStore::WriteString(const std::string& section, const std::string& name, const std::string& value) {
    strings_[{section, name}] = value;
}

std::optional<int32_t> MemoryProfileStore::StoredInt(const std::string& section, const std::string& name) const {
    auto found = integers_.find({section, name});
    if (found == integers_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> MemoryProfileStore::StoredString(const std::string& section, const std::string& name) const {
    auto found = strings_.find({section, name});
    if (found == strings_.end()) return std::nullopt;
    return found->second;
}
