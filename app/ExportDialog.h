#pragma once
// Save As: the user picks a file and one of the seven export formats; the entry chosen, not the
// extension typed, decides the format. The folder of the last export is remembered in the
// settings store ("Export"/"Path").

#include <QString>

class CVistrelDoc;
class ProfileStore;
class QWidget;

inline constexpr const char* kExportTitle = QT_TRANSLATE_NOOP("Grabora", "将文件导出为");
inline constexpr const char* kExportList =
    QT_TRANSLATE_NOOP("Grabora",
                      "JPG 文件 (*.jpg) |*.jpg|24 位 PNG 文件 (*.png) |*.png|8 位 PNG 文件 (*.png) |*.png|"
                      "24 位 BMP (*.bmp) |*.bmp|8 位 BMP (*.bmp)|*.bmp|4 位 BMP (*.bmp)|*.bmp|非 LZW gif   |*.gif||");

// Nothing without a processed picture. Otherwise the dialog; on OK the picture is written in the
// chosen entry's format (failures are reported through the document's message sink) and the
// path is remembered once the file was written.
void ExportImage(CVistrelDoc& document, ProfileStore& store, QWidget* parent);
