#pragma once
// The advanced setting "关闭窗口时退出": where no notification area shows the tray icon, closing
// the main window ends the program (1) instead of minimising it (0, the default). Stored as
// Settings/CloseQuits; with a tray, closing always hides the window there.

inline constexpr const char* kCloseQuitsSection = "Settings";
inline constexpr const char* kCloseQuitsName = "CloseQuits";
