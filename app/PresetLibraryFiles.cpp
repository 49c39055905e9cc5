/*
 * Gives the path of a preset library in the program's folder and shows a warning box naming a path
 * that could not be saved.
 */
#include "app/PresetLibraryFiles.h"

#include "app/QtMessageSink.h"
#include "app/Texts.h"
#include "settings/ProgramFolder.h"

QString PresetLibraryPath(const char* libraryName) {
    return QString::fromStdString(ProgramFolder()) + '/' + QString::fromUtf8(libraryName);
}

void ReportPresetLibraryNotSaved(QWidget* parent, const QString& path) {
    QtMessageSink messages;
    messages.SetParentWindow(parent);
    // The box is placed over `parent` when it is visible.
    messages.ShowMessage(Texts::tr("无法保存预设文件:\n\n%1").arg(path).toStdString());
}
