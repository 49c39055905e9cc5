#pragma once
// Where the two preset libraries live (the program's folder) and how a failed write is told.

#include <QString>

class QWidget;

// The program's folder + "/" + the library's file name.
QString PresetLibraryPath(const char* libraryName);

// "无法保存预设文件" with the path, in a message box over parent.
void ReportPresetLibraryNotSaved(QWidget* parent, const QString& path);
