#pragma once
// Wayland lets a client set the clipboard only with the serial of an input event it received,
// and the toolkit sends the serial of the last pointer or key event it saw (none at all before
// the first; a keyboard focus alone gives none). A capture started from a desktop shortcut may
// come before any such event: its copy then waits here until the pointer or the keyboard first
// reaches one of the program's windows, and the user is told so in the status bar.

#include "picture/RgbImage.h"

#include <QObject>

#include <optional>

// The toolkit itself runs on Wayland (not under XWayland).
bool ToolkitOnWayland();

class WaylandSelectionGate : public QObject {
    Q_OBJECT
public:
    static WaylandSelectionGate& Instance();

    // Puts the picture on the clipboard now, or at the first input when none has come yet
    // (a later picture replaces one still waiting).
    void SetPicture(const RgbImage& picture);
    bool Waiting() const { return waiting_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WaylandSelectionGate();
    void ShowNotice(const QString& text) const;

    bool hadInput_ = false;
    std::optional<RgbImage> waiting_;  // a copy-on-write share, not a copy
};
