#pragma once
// A settings store that lives in memory: the command-line tool's "defaults, not the user's
// settings", and the tests' way to see exactly what was written.

#include "settings/ProfileStore.h"

#include <map>
#include <optional>
#include <utility>

class MemoryProfileStore : public ProfileStore {
public:
    int32_t GetInt(const std::string& section, const std::string& name, int32_t defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& name, int32_t value) override;
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override;

    // What is stored under the name, or nothing when it was never written.
    std::optional<int32_t> StoredInt(const std::string& section, const std::string& name) const;
    std::optional<std::string> StoredString(const std::string& section, const std::string& name) const;
    size_t ValueCount() const { return integers_.size() + strings_.size(); }

    // The same values under the same names.
    friend bool operator==(const MemoryProfileStore& a, const MemoryProfileStore& b) {
        return a.integers_ == b.integers_ && a.strings_ == b.strings_;
    }
    friend bool operator!=(const MemoryProfileStore& a, const MemoryProfileStore& b) { return !(a == b); }

private:
    using Key = std::pair<std::string, std::string>;  // section, value name
    std::map<Key, int32_t> integers_;
    std::map<Key, std::string> strings_;
};
