#pragma once
// The status bar's Caps Lock, Num Lock and Scroll Lock panes: each shows its text while its
// lock is on and stays empty (keeping its width) while it is off. X has no event for a lock
// change that reaches a window without focus, so the state is read a few times a second while
// the main window is shown.

#include "shell/MenuTables.h"

#include <QObject>
#include <QTimer>

#include <vector>

class QLabel;
class QStatusBar;

struct LockKeyStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool IsOn(LockKey key) const;
};

// The keyboard's lock indicators as the X server reports them; all off without X.
LockKeyStates ReadLockKeys();

class LockKeyPanes : public QObject {
    Q_OBJECT
public:
    // Adds the panes to the right end of the status bar.
    explicit LockKeyPanes(QStatusBar* statusBar);

    void Show(const LockKeyStates& states);
    // Texts of the panes left to right, empty where the lock is off.
    QStringList Texts() const;

    void StartPolling();
    void StopPolling();

private:
    std::vector<QLabel*> labels_;
    QTimer timer_;
};
