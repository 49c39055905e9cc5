#pragma once
// Naming and reporting of the temporary files that dragging the picture out of the view writes.

#include <cstdint>
#include <string>

// ".jpg" for DragType 0 and any unknown value, ".bmp" for 1, ".png" for 2, ".gif" for 3.
std::string DragOutExtension(int32_t dragType);

// programFolder + "/ddimage" + counter + extension.
std::string DragOutFileName(const std::string& programFolder, int32_t counter, int32_t dragType);

// The status bar text: "(ddimage0.jpg) 大小: 12.06 kB" (the size in kB with four significant digits).
std::string DragOutStatusText(int32_t counter, const std::string& extension, uint64_t fileBytes);
