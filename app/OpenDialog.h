#pragma once
// The open dialog for picture files. The last file chosen is remembered in the settings store
// ("Import"/"Path") and its folder is where the next dialog starts.

#include <QtGlobal>

#include <string>

class ProfileStore;
class QWidget;

inline constexpr const char* kOpenTitle = QT_TRANSLATE_NOOP("Grabora", "载入图像");
inline constexpr const char* kOpenList =
    QT_TRANSLATE_NOOP("Grabora",
                      "图像文件    |*.BMP;*.JPG;*.PCX;*.PNG;*.TIF;*.GIF| \tJPG 文件 (*.JPG) |*.JPG| "
                      "\tGIF 文件 (*.GIF) |*.GIF| \tPNG 文件 (*.PNG) |*.PNG| \tTIFF 文件 (*.TIF) |*.TIF| "
                      "\tBMP 文件 (*.BMP) |*.BMP| \tPCX 文件 (*.PCX) |*.PCX| \t所有文件 (*.*) |*.*||");

// The existing file the user chose, remembered at once; empty when the dialog was cancelled.
std::string ChooseImageToOpen(ProfileStore& store, QWidget* parent);
