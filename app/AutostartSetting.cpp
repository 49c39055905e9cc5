#include "app/AutostartSetting.h"

#include "app/Texts.h"
#include "document/DocumentPorts.h"
#include "settings/AutostartEntry.h"

#include <QCoreApplication>

// Brings the autostart entry and the stored setting into line with the user's choice, and reports
// any failure.
void ApplyAutostartSetting(bool wanted, int32_t& setting, MessageSink& messages) {
    // Nothing on disk is touched when the choice already matches.
    if (wanted == (setting != 0)) return;
    const std::string path = AutostartEntryPath();
    const AutostartChange change =
        wanted ? WriteAutostartEntry(path, QCoreApplication::applicationFilePath().toStdString())
               : RemoveAutostartEntry(path);
    if (!change.done) {
        messages.ShowMessage(
            Texts::tr("无法更改登录时启动的设置:\n\n%1").arg(QString::fromStdString(change.error)).toStdString());
    }
    // A failed removal also stores 0.
    setting = wanted && change.done ? 1 : 0;
}
