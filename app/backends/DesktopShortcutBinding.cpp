/*
 * Binds the capture hotkeys through the desktop's global shortcuts portal and reports who owns the
 * keys. Register probes the portal's version, creates the portal object on the first successful
 * probe and asks it to bind the stored combinations. The portal's bound or failed signal then sets
 * owner_, relabels the Capture menu and emits registered. Note reads owner_ and the assigned
 * triggers to tell the hotkeys dialog either the keys the desktop gave or the commands to bind by
 * hand.
 */
#include "app/backends/DesktopShortcutBinding.h"

#include "app/CHotKeysDlg.h"
#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "platform/PortalRequest.h"
#include "platform/QtProfileStore.h"

#include <QDebug>
#include <QMenu>

namespace {

// One command per line, shown under the note whenever the desktop does not bind the keys itself.
constexpr const char* kShortcutCommands = "grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat";

}  // namespace

DesktopShortcutBinding::DesktopShortcutBinding(QObject* parent) : QObject(parent) {}

DesktopShortcutBinding::~DesktopShortcutBinding() = default;

// Where the desktop has no shortcuts portal the Capture menu keeps its plain texts: it shows no
// combinations that nobody listens to.
void DesktopShortcutBinding::Register(QMenu* captureMenu) {
    captureMenu_ = captureMenu;
    // The portal object and its connections are made only once, and a later Register only rebinds.
    // Without a portal nothing is kept, so the next call probes again and owner_ stays NoPortal.
    if (!desktopShortcuts_) {
        const std::optional<uint32_t> version =
            PortalInterfaceVersion(QDBusConnection::sessionBus(), kGlobalShortcutsInterface);
        if (!version) {
            emit registered({});
            return;
        }
        desktopShortcuts_ = std::make_unique<PortalGlobalShortcuts>(*version);
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::activated, this, &DesktopShortcutBinding::pressed);
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::bound, this, [this] {
            owner_ = KeyOwner::Desktop;
            LabelDesktopShortcuts();
            std::vector<int32_t> held;
            // Only rows that received a trigger count as held.
            for (const auto& [id, trigger] : desktopShortcuts_->AssignedTriggers()) held.push_back(id);
            emit registered(held);
        });
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::failed, this, [this](const QString& reason) {
            owner_ = KeyOwner::Refused;
            qWarning().noquote() << Texts::tr("桌面没有接受 Grabora 的全局快捷键：%1").arg(reason);
            emit registered({});
        });
    }
    desktopShortcuts_->Bind(ReadHotkeys(QtProfileStore(), HotkeyDefaults::Registration));
}

// The menu shows what the desktop assigned, which need not be what was asked for.
void DesktopShortcutBinding::LabelDesktopShortcuts() {
    // captureMenu_ is a QPointer, so a menu destroyed since Register leaves the labels alone.
    if (!captureMenu_) return;
    QtCaptureMenu menu(captureMenu_);
    for (const HotkeyRow& row : HotkeyRows()) {
        const auto assigned = desktopShortcuts_->AssignedTriggers().find(row.hotkeyId);
        // Rows the desktop gave no trigger keep their current label.
        if (assigned == desktopShortcuts_->AssignedTriggers().end()) continue;
        menu.ReplaceItem(row.menuPosition, row.command, row.menuPrefix + assigned->second.toStdString());
    }
}

QString DesktopShortcutBinding::Note() const {
    const QString bindThem =
        Texts::tr("请在桌面的键盘快捷键设置中绑定以下命令：\n%1").arg(QString::fromUtf8(kShortcutCommands));
    switch (owner_) {
        case KeyOwner::NoPortal:
            return Texts::tr("此桌面没有全局快捷键门户，Grabora 不能自己注册这些快捷键。") + '\n' + bindThem;
        case KeyOwner::Refused: return Texts::tr("桌面拒绝了 Grabora 的全局快捷键。") + '\n' + bindThem;
        case KeyOwner::Desktop: break;
    }
    // owner_ becomes Desktop only in the bound handler, which exists only once desktopShortcuts_
    // was created, so the object is present from here on.
    QString assigned;
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const auto& triggers = desktopShortcuts_->AssignedTriggers();
        const auto trigger = triggers.find(HotkeyRows()[size_t(row)].hotkeyId);
        // Every row gets its own line, with a placeholder where the trigger is missing or empty.
        assigned += QString("\n%1: %2")
                        .arg(Texts::tr(kHotkeyRowTitles[row]), trigger == triggers.end() || trigger->second.isEmpty()
                                                                   ? Texts::tr("（未分配）")
                                                                   : trigger->second);
    }
    return Texts::tr("快捷键由桌面分配，这里的组合键只是建议。桌面当前分配的是：%1").arg(assigned);
}
