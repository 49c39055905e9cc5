#pragma once
// The capture hotkeys on a Wayland desktop, which owns the global keys: the four rows bound through
// the global shortcuts portal where the desktop offers it, the Capture menu labelled with what the
// desktop assigned, and the hotkeys dialog's note saying who owns the keys. A desktop that refuses
// the shortcuts is treated as one without the portal: the note names the commands to bind in its
// keyboard settings, and nobody is interrupted at start (the refusal goes to the log).

#include "platform/PortalGlobalShortcuts.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QMenu;

class DesktopShortcutBinding : public QObject {
    Q_OBJECT
public:
    explicit DesktopShortcutBinding(QObject* parent = nullptr);
    ~DesktopShortcutBinding() override;

    // Asks the desktop to bind the stored combinations; `registered` follows, at once or later.
    void Register(QMenu* captureMenu);
    // What the hotkeys dialog tells about the desktop's keys.
    QString Note() const;

signals:
    void pressed(int32_t hotkeyId);
    void registered(const std::vector<int32_t>& held);

private:
    void LabelDesktopShortcuts();

    enum class KeyOwner {
        NoPortal,  // the desktop offers no shortcuts portal
        Refused,   // it offers one but refused the program's shortcuts
        Desktop,   // it bound them and assigned the keys
    };

    std::unique_ptr<PortalGlobalShortcuts> desktopShortcuts_;
    KeyOwner owner_ = KeyOwner::NoPortal;
    QPointer<QMenu> captureMenu_;
};
