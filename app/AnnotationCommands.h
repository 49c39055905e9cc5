#pragma once
// The image view's annotation commands: add a stamp (picker, then one click places it), undo
// the last stamp, clear stamps and caption, and the caption dialog. The view hands them its
// commands and, while a stamp waits to be placed, its left clicks.

#include "platform/QtTextRasteriser.h"
#include "shell/CommandRouting.h"

#include <QCursor>
#include <QPoint>

#include <string>

class CVistrelDoc;
class QWidget;

class AnnotationCommands {
public:
    // `view` is the sender and the dialogs' parent; `surface` shows the placement cursor.
    AnnotationCommands(CVistrelDoc& document, QWidget* view, QWidget* surface);

    // NotHandled for commands that are not annotation commands.
    CommandState QueryCommand(int id) const;
    // False when the command is not an annotation command.
    bool RunCommand(int id);

    bool StampArmed() const { return armed_; }
    // Arms the stamp at once, as "使用" in the picker does.
    void ArmStamp(const std::string& entryPath);
    // With a stamp armed: draws and records it centred on the picture point, disarms and
    // repaints; true. False with nothing armed, so the click does its usual work.
    bool PlaceArmedStamp(QPoint picturePoint);

private:
    void ChooseStamp();
    void EditCaption();

    CVistrelDoc& document_;
    QWidget* view_;
    QWidget* surface_;
    QtTextRasteriser rasteriser_;
    QCursor placementCursor_;
    bool armed_ = false;
    std::string stampPath_;
};
