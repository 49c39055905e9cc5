/*
 * Turns the settings form's measured width into the column's starting width, with fixed fallbacks.
 */
#include "shell/PaneWidth.h"

int SettingsColumnWidth(std::optional<int> measuredFormWidth) {
    const int width = measuredFormWidth.value_or(kUnmeasuredPaneWidth);
    // Both bounds are inclusive: 10 and 10000 pass unchanged, while 9 or 10001 give 200.
    if (width < 10 || width > 10000) return kImplausiblePaneWidth;
    return width;
}
