#pragma once
// The capture hotkeys on a Wayland desktop, which owns the global keys: the four rows bound through
// the global shortcuts portal where the desktop offers it, the Capture menu labelled with what the
// desktop assigned, and the hotkeys dialog's note saying who owns the keys.

#include "document/DocumentPorts.h"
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
    // `refusals` hears the desktop's refusals; may be null.
    explicit DesktopShortcutBinding(MessageSink* refusals, QObject* parent = nullptr);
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

    MessageSink* refusals_;
    std::unique_ptr<PortalGlobalShortcuts> desktopShortcuts_;
    bool desktopShortcutsOffered_ = false;
    QPointer<QMenu> captureMenu_;
};
