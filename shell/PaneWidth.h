#pragma once
// The width of the settings column when the main window is built: the settings form's own
// width, 120 when it could not be measured, 200 for a measurement no form can have. The user
// may drag the splitter afterwards; the width is not stored.

#include <optional>

inline constexpr int kUnmeasuredPaneWidth = 120;
inline constexpr int kImplausiblePaneWidth = 200;
inline constexpr int kMinimumPaneWidth = 10;

int SettingsColumnWidth(std::optional<int> measuredFormWidth);
