#pragma once
// The dialog behind the settings panel's "..." button: the user picks the name that auto-save
// writes next (and counts up from). It starts in the folder of the current name.

#include <QtGlobal>

class CVistrelDoc;
class QWidget;

inline constexpr const char* kAutoSaveNameTitle = QT_TRANSLATE_NOOP("Grabora", "将文件按递增顺序保存为 ");
inline constexpr const char* kAutoSaveNameList =
    QT_TRANSLATE_NOOP("Grabora", "JPG 文件 (*.jpg)|*.jpg|PNG 文件 (*.png)|*.png|BMP (*.bmp)|*.bmp|非 LZW gif |*.gif||");

// On OK sets Filename from the chosen path (".bmp" added when it has no extension, the known
// extensions in lower case) and returns true; on Cancel changes nothing and returns false.
bool ChooseAutoSaveName(CVistrelDoc& document, QWidget* parent);
