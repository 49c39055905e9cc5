#include "settings/OptionRanges.h"

#include <cstdint>

namespace {

struct RangeRow {
    const char* section;
    const char* name;
    OptionRange range;
};

constexpr OptionRange kSwitch{0, 1};
constexpr OptionRange kAnyInt32{INT32_MIN, INT32_MAX};
// The pipeline reads the resize sizes as unsigned and answers a target too large with its own
// message; 0 gives a picture without pixels.
constexpr OptionRange kResizeSide{0, UINT32_MAX};

constexpr RangeRow kRanges[] = {
    {"Auto", "Restore", kSwitch},
    {"Send", "Clipboard", kSwitch},
    {"Send", "Disk", kSwitch},
    {"Settings", "JPG", {0, 100}},
    {"Settings", "Border", kSwitch},
    {"Settings", "Butonize", kSwitch},
    {"Settings", "Feather", kSwitch},
    {"Settings", "Shadow", kSwitch},
    {"Settings", "Sharpen", kSwitch},
    {"Settings", "Resize", kSwitch},
    {"Settings", "Drag", kSwitch},
    {"Settings", "DragType", {0, 3}},  // JPEG, BMP, PNG, GIF
    {"Resize", "Type", {0, 4}},
    // Scaling to none of the picture leaves nothing to show; ten times each side is as far as
    // enlarging a capture is of use.
    {"Resize", "Percent", {1, 1000}},
    {"Resize", "Width", kResizeSide},
    {"Resize", "Height", kResizeSide},
    {"Sharpen", "Value", {0, 100}},
    {"Resize", "Filter", {0, 1}},  // linear, box
    {"Settings", "BackColor", {0, 0x00FFFFFF}},
    {"Settings", "PhotoFilter", kSwitch},
    {"Settings", "Contrast", kSwitch},
    {"Settings", "IContrast", {-127, 127}},
    {"Settings", "Bright", kSwitch},
    {"Settings", "IBright", {-127, 127}},
    {"Settings", "Boost", kSwitch},
    {"Settings", "IBoost", {0, 255}},
    {"Settings", "Gamma", kSwitch},
    {"Settings", "AutoLevel", kSwitch},
    {"Settings", "DGamma", {0, 1000}},  // the pipeline holds the gamma value to 0 .. 10
    {"Settings", "BW", kSwitch},
    {"Settings", "Wait", {0, INT32_MAX}},
    {"Settings", "Shade", kSwitch},
    {"Settings", "StartTray", kSwitch},
    {"Settings", "AllScreens", kSwitch},
    {"Settings", "CloseQuits", kSwitch},
    {"Settings", "Autostart", kSwitch},
    {"Settings", "Notify", kSwitch},
    // The font record's own fields: the caption takes its height from Size and its weight from
    // Bold, so only the text engine's weight scale bounds them.
    {"Font", "Height", kAnyInt32},
    {"Font", "Width", kAnyInt32},
    {"Font", "Escape", kAnyInt32},
    {"Font", "Orient", kAnyInt32},
    {"Font", "Weight", {0, 1000}},
    {"Font", "Italic", kSwitch},
    {"Font", "Bold", kSwitch},
    {"Font", "Size", {1, 3999}},  // the caption dialog's 1 <= size < 4000
    {"Font", "Align", {0, 2}},    // left, centre, right
};

}  // namespace

std::optional<OptionRange> RangeOf(const std::string& section, const std::string& name) {
    for (const RangeRow& row : kRanges)
        if (section == row.section && name == row.name) return row.range;
    return std::nullopt;
}
