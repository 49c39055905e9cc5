#pragma once
// Wayland lets a client set the clipboard only with the serial of an input event it received,
// and the toolkit sends the serial of the last pointer or key event it saw (none at all before
// the first; a keyboard focus alone gives none). Where the compositor offers a data-control
// protocol (sway, KDE, Hyprland, COSMIC), the picture goes to the clipboard through it at once,
// no serial needed (WaylandDataControl). Elsewhere a capture started from a desktop shortcut may
// come before any input: its copy then waits here until the pointer or the keyboard first
// reaches one of the program's windows, and the status bar and the tray icon's tooltip say so.

#include "picture/RgbImage.h"

#include <QObject>

#include <memory>
#include <optional>

class WaylandDataControl;

// The toolkit itself runs on Wayland (not under XWayland).
bool ToolkitOnWayland();

class WaylandSelectionGate : public QObject {
    Q_OBJECT
public:
    static WaylandSelectionGate& Instance();
    ~WaylandSelectionGate() override;

    // Puts the picture on the clipboard now, or at the first input when none has come yet
    // (a later picture replaces one still waiting).
    void SetPicture(const RgbImage& picture);
    bool Waiting() const { return waiting_.has_value(); }
    // The picture the program serves through the data-control protocol, while it is the
    // clipboard's. A paste takes it from here: asking the compositor for it would have the GUI
    // thread wait on its own answer.
    const std::optional<RgbImage>& Served() const { return served_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WaylandSelectionGate();
    void UseDataControl();
    void LoseDataControl();
    void WaitForInput();
    void ShowNotice(bool waiting) const;

    bool hadInput_ = false;
    std::optional<RgbImage> waiting_;  // a copy-on-write share, not a copy
    std::unique_ptr<WaylandDataControl> dataControl_;
    std::optional<RgbImage> served_;
};
