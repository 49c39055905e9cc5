/*
 * Keeps profile values in the program's native per-user settings, keyed "section/name", with
 * integers written as decimal text. Reads fall back to the caller's default when a key is absent
 * or unparseable. Sync flushes the settings and reports whether the store ended without error.
 */
#include "platform/QtProfileStore.h"

#include <limits>

namespace {

QString Key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}

}  // namespace

QtProfileStore::QtProfileStore() : settings_(QSettings::NativeFormat, QSettings::UserScope, "Grabora", "Grabora") {
    settings_.setAtomicSyncRequired(true);
}

int32_t QtProfileStore::GetInt(const std::string& section, const std::string& name, int32_t defaultValue) const {
    const QVariant stored = settings_.value(Key(section, name));
    if (!stored.isValid()) return defaultValue;
    // Signed decimal as we write it; a hand-written 32-bit unsigned value wraps as a double
    // word would. Anything else is no number and reads as the default.
    bool isNumber = false;
    const qlonglong value = stored.toString().trimmed().toLongLong(&isNumber);
    // Accepted values run from INT32_MIN to UINT32_MAX. Example: 4294967295 passes and reads as -1
    // through the unsigned cast, while 4294967296 gives the default.
    if (!isNumber || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max()) {
        return defaultValue;
    }
    return int32_t(uint32_t(value));
}

std::string QtProfileStore::GetString(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) const {
    const QVariant stored = settings_.value(Key(section, name));
    // Any stored value is returned as its text form. Only an absent key gives the default.
    return stored.isValid() ? stored.toString().toStdString() : defaultValue;
}

void QtProfileStore::WriteInt(const std::string& section, const std::string& name, int32_t value) {
    settings_.setValue(Key(section, name), QString::number(value));
}

void QtProfileStore::WriteString(const std::string& section, const std::string& name, const std::string& value) {
    settings_.setValue(Key(section, name), QString::fromStdString(value));
}

bool QtProfileStore::Sync() {
    settings_.sync();
    // sync writes pending changes and rereads the file, and a failure in access or format shows
    // only in status.
    return settings_.status() == QSettings::NoError;
}
