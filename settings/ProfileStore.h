#pragma once
// The per-user settings store as the core sees it: sections holding named 32-bit integers and
// strings. The Qt layer implements it over QSettings; tests and the command-line tool use the
// in-memory one. Reading never fails (an absent value reads as the given default) and write
// failures are not reported, so none of these operations signals an error.

#include <cstdint>
#include <string>

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual int32_t GetInt(const std::string& section, const std::string& name, int32_t defaultValue) const = 0;
    virtual std::string GetString(const std::string& section, const std::string& name,
                                  const std::string& defaultValue) const = 0;
    virtual void WriteInt(const std::string& section, const std::string& name, int32_t value) = 0;
    virtual void WriteString(const std::string& section, const std::string& name, const std::string& value) = 0;
};
