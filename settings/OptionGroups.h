#pragma once
// The option set in the groups that travel together: a dialog, a preset or a panel handler takes
// or gives back a whole group, so an option added to a group reaches all of them without a line
// of copying. Members bear their stored value names; integer switches are 0 (off) or non-zero.

#include <cstdint>
#include <string>

// Where a capture goes besides the view: the panel's window and clipboard switches, drag-out.
struct SendOptions {
    int32_t Restore = 0;
    int32_t Clipboard = 0;
    int32_t Drag = 0;
};

// Saving every capture to a numbered file.
struct AutoSaveOptions {
    int32_t Disk = 0;
    std::string Filename;  // the next name to write; one without a folder lies in the pictures folder
};

// The panel's effect switches and the sharpening amount: what a settings preset holds besides
// the resize and tone-filter values.
struct EffectOptions {
    int32_t Border = 0;
    int32_t Shadow = 0;
    int32_t Sharpen = 0;
    int32_t Value = 0;  // sharpening amount
    int32_t Resize = 0;
    int32_t PhotoFilter = 0;
    int32_t Butonize = 0;
    int32_t Feather = 0;
};

// The resize dialog's values. The numbers are read as unsigned by the pipeline and the dialog;
// their bits travel unchanged.
struct ResizeOptions {
    int32_t Type = 0;  // resize mode 0 .. 4
    int32_t Percent = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Filter = 0;
};

// The ten image-filter values, in the order filters.lib keeps them.
struct ToneFilterOptions {
    int32_t Contrast = 0;
    int32_t Bright = 0;
    int32_t Boost = 0;
    int32_t Gamma = 0;
    double DGamma = 0;  // the gamma value itself; the store keeps it in hundredths
    int32_t AutoLevel = 0;
    int32_t BW = 0;
    int32_t IContrast = 0;
    int32_t IBright = 0;
    int32_t IBoost = 0;
};

// The most the capture history's limits take: ten thousand captures, a hundred years.
inline constexpr int32_t kHistoryCountLimit = 10000;
inline constexpr int32_t kHistoryDaysLimit = 36500;

// The advanced dialog's values: the program's own behaviour rather than the picture's.
struct ProgramOptions {
    int32_t JPG = 0;       // JPEG quality
    int32_t DragType = 0;  // 0 JPG, 1 BMP, 2 PNG, 3 GIF
    int32_t StartTray = 0;
    int32_t Autostart = 0;     // the login entry exists; its own code keeps the two in step
    int32_t Wait = 0;          // milliseconds before a capture
    int32_t Shade = 0;         // mask the rest of the screen while picking a window
    int32_t AllScreens = 0;    // captures cover every monitor, not only the primary one
    int32_t CloseQuits = 0;    // without a tray, closing the main window ends the program
    int32_t Notify = 0;        // a desktop notification after each capture
    int32_t DragSelect = 0;    // regions by dragging, with the rest dimmed and a size readout
    int32_t BackColor = 0;     // 0x00BBGGRR, behind the feather and the shadow
    int32_t HistoryCount = 0;  // captures the history keeps; 0 keeps none and writes nothing
    int32_t HistoryDays = 0;   // days a capture stays in the history; 0 for no limit
};
