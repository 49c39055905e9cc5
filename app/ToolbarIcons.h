#pragma once
// The program's own artwork, drawn in code: one 16 x 15 toolbar image per toolbar command and
// per mark tool, and the application icon (window and tray).

#include "app/MarkTools.h"

#include <QIcon>
#include <QImage>

inline constexpr int kToolbarIconWidth = 16;
inline constexpr int kToolbarIconHeight = 15;

// A 16 x 15 picture for a toolbar command; a null image for a command without one.
QImage ToolbarImage(int commandId);
QIcon ToolbarIcon(int commandId);

// The mark tool bar's buttons.
QIcon MarkToolIcon(MarkTool tool);
QIcon ColourPickerIcon();
QIcon FillIcon();

// The application icon at size x size pixels.
QImage AppIconImage(int size);
QIcon AppIcon();
