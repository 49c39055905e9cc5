#include "app/AutostartSetting.h"

#include "app/Texts.h"
#include "document/DocumentPorts.h"
#include "settings/AutostartEntry.h"
#include "settings/ProfileStore.h"

#include <QCoreApplication>

int32_t ReadAutostartSetting(const ProfileStore& store) {
    return store.GetInt(kAutostartSection, kAutostartName, 0);
}

void ApplyAutostartSetting(bool wanted, ProfileStore& store, MessageSink& messages) {
    if (wanted == (ReadAutostartSetting(store) != 0)) return;
    const std::string path = AutostartEntryPath();
    const AutostartChange change =
        wanted ? WriteAutostartEntry(path, QCoreApplication::applicationFilePath().toStdString())
               : RemoveAutostartEntry(path);
    if (!change.done) {
        messages.ShowMessage(
            Texts::tr("无法更改登录时启动的设置:\n\n%1").arg(QString::fromStdString(change.error)).toStdString());
    }
    store.WriteInt(kAutostartSection, kAutostartName, wanted && change.done ? 1 : 0);
}
