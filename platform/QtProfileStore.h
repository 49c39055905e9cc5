#pragma once
// The settings store over QSettings: organisation and application "Grabora", so on Linux an
// INI file under $XDG_CONFIG_HOME/Grabora/ and on Windows the registry key of that name.
// Each section is a group and each value a key within it.

#include "settings/ProfileStore.h"

#include <QSettings>

class QtProfileStore : public ProfileStore {
public:
    QtProfileStore();

    int32_t GetInt(const std::string& section, const std::string& name, int32_t defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& name, int32_t value) override;
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override;

    // Writes what changed to the file now, through a temporary file renamed over the old one, so
    // an interrupted write leaves the previous file whole. False when the file cannot be written.
    bool Sync();
    QString FileName() const { return settings_.fileName(); }

private:
    QSettings settings_;
};
