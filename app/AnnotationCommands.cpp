/*
 * Runs the image view's annotation commands against one document. Adding a stamp takes two steps:
 * ChooseStamp runs the picker and ArmStamp stores the path and shows the placement cursor. The
 * view's next left click then goes to PlaceArmedStamp, which draws, records and disarms. Each
 * change records an edit step before it alters the document. Where marks exist, stamp and caption
 * changes rebuild the picture through Process instead of drawing straight onto it.
 */
#include "app/AnnotationCommands.h"

#include "annotate/StampFiles.h"
#include "app/CCaptionDlg.h"
#include "app/CStampPickerDlg.h"
#include "app/StampCursor.h"
#include "document/CVistrelDoc.h"
#include "document/CaptionDrawing.h"
#include "document/StampDrawing.h"
#include "platform/QtProfileStore.h"
#include "settings/ProgramFolder.h"
#include "shell/CommandIds.h"

#include <QWidget>

AnnotationCommands::AnnotationCommands(CVistrelDoc& document, QWidget* view, QWidget* surface)
    : document_(document), view_(view), surface_(surface), placementCursor_(StampPlacementCursor()) {}

CommandState AnnotationCommands::QueryCommand(int id) const {
    switch (id) {
        // Without a picture the view disables the first two (they need one).
        case CommandId::AddStamp:
        case CommandId::AddCaption:
        case CommandId::UndoStamp:
        case CommandId::ClearStamps: return CommandState::Enabled;
        // Only Redo depends on the document's state; the other annotation commands stay enabled
        // here.
        case CommandId::Redo: return document_.CanRedo() ? CommandState::Enabled : CommandState::Disabled;
        default: return CommandState::NotHandled;
    }
}

bool AnnotationCommands::RunCommand(int id) {
    switch (id) {
        case CommandId::AddStamp: ChooseStamp(); return true;
        case CommandId::AddCaption: EditCaption(); return true;
        case CommandId::UndoStamp: document_.Undo(view_); return true;
        case CommandId::Redo: document_.Redo(view_); return true;
        case CommandId::ClearStamps:
            // The step is recorded before clearing and covers both stamps and caption, so one undo
            // brings both back.
            document_.RecordEditStep(kEditsStamps | kEditsCaption);
            document_.ClearAnnotations(false);
            document_.Process(view_);
            return true;
        default: return false;
    }
}

void AnnotationCommands::ChooseStamp() {
    const std::string programFolder = ProgramFolder();
    // Shipped stamps are copied in before the picker lists the folder.
    CopyShippedStamps(programFolder, ShippedDataFolder("Accents"));
    QtProfileStore store;
    CStampPickerDlg picker(store, programFolder, view_);
    // Cancel leaves any stamp already armed as it was.
    if (picker.exec() != QDialog::Accepted) return;
    ArmStamp(picker.ChosenStamp);
}

void AnnotationCommands::ArmStamp(const std::string& entryPath) {
    stampPath_ = entryPath;
    armed_ = true;
    surface_->setCursor(placementCursor_);
}

bool AnnotationCommands::PlaceArmedStamp(QPoint picturePoint) {
    if (!armed_) return false;
    // Recorded first, while the document does not yet hold this stamp.
    document_.RecordEditStep(kEditsStamps);
    // Marks lie over the stamps: with marks, the picture is built again beneath them.
    const bool marked = !document_.Marks().items.empty();
    if (!marked) DrawStamp(document_, view_, stampPath_, picturePoint.x(), picturePoint.y());
    // Added before Process so that the rebuilt picture includes the new stamp.
    document_.AddStamp(picturePoint.x(), picturePoint.y(), stampPath_);
    if (marked) document_.Process(view_);
    armed_ = false;
    surface_->unsetCursor();
    surface_->update();
    return true;
}

void AnnotationCommands::EditCaption() {
    CCaptionDlg dialog(document_.Ports().messages, view_);
    dialog.Text = document_.CaptionText;
    dialog.Bold = document_.Bold;
    dialog.Italic = document_.Italic;
    dialog.Size = document_.Size;
    dialog.Align = document_.Align;
    dialog.Font = document_.CaptionFont;
    // On Cancel, or when the dialog declines to open over a missing font, the document keeps its
    // caption settings.
    if (dialog.exec() != QDialog::Accepted) return;
    document_.CaptionFont = dialog.Font;
    document_.CaptionText = dialog.Text;
    document_.Bold = dialog.Bold;
    document_.Italic = dialog.Italic;
    document_.Size = dialog.Size;
    document_.Align = dialog.Align;
    if (!document_.Marks().items.empty()) {
        // Marks lie over the caption strip: the picture is built again beneath them.
        document_.CaptionOn = 1;
        document_.Process(view_);
        return;
    }
    // Without marks, the caption is drawn straight onto the picture and every view is repainted.
    DrawCaption(document_, rasteriser_, view_);
    document_.UpdateAllViews();
}
