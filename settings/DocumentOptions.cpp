#include "settings/DocumentOptions.h"

#include "settings/MemoryProfileStore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// A double as a 32-bit whole number, cut toward zero and held to the representable range.
int32_t SaturatedInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// The first `count` characters of UTF-8 text; a character is never split.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool startsCharacter = (uint8_t(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) return text.substr(0, i);
    }
    return text;
}

// The values an integer option may take: what its control offers (check boxes 0 or 1, the
// sliders' and lists' ends) and, where the control takes any number, what the pipeline can use;
// as the value is stored (DGamma in hundredths, the resize sizes as unsigned numbers).
constexpr OptionRange kSwitch{0, 1};
constexpr OptionRange kAnyInt32{INT32_MIN, INT32_MAX};
// The pipeline reads the resize sizes as unsigned and answers a target too large with its own
// message; 0 gives a picture without pixels.
constexpr OptionRange kResizeSide{0, UINT32_MAX};

OptionSpec IntegerRow(const char* section, const char* name, int32_t defaultValue, OptionRange range) {
    OptionSpec spec;
    spec.section = section;
    spec.name = name;
    spec.defaultInteger = defaultValue;
    spec.range = range;
    return spec;
}

OptionSpec TextRow(const char* section, const char* name, const char* defaultValue) {
    OptionSpec spec;
    spec.section = section;
    spec.name = name;
    spec.type = OptionType::Text;
    spec.defaultText = defaultValue;
    return spec;
}

OptionSpec Integer(const char* section, const char* name, int32_t defaultValue, int32_t DocumentOptions::*member,
                   OptionRange range) {
    OptionSpec spec = IntegerRow(section, name, defaultValue, range);
    spec.storedInteger = [member](const DocumentOptions& options) { return options.*member; };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value; };
    return spec;
}

OptionSpec Resettable(OptionSpec spec) {
    spec.resetToDefault = true;
    return spec;
}

// A double kept in the store in hundredths, rounded to the nearest whole number on the way out.
OptionSpec Hundredths(const char* section, const char* name, int32_t defaultValue, double DocumentOptions::*member,
                      OptionRange range) {
    OptionSpec spec = IntegerRow(section, name, defaultValue, range);
    spec.storedInteger = [member](const DocumentOptions& options) {
        return SaturatedInt32(std::round(options.*member * 100));
    };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value * 0.01; };
    return spec;
}

// A double kept in the store as a whole number, cut toward zero on the way out.
OptionSpec WholeNumber(const char* section, const char* name, int32_t defaultValue, double DocumentOptions::*member,
                       OptionRange range) {
    OptionSpec spec = IntegerRow(section, name, defaultValue, range);
    spec.storedInteger = [member](const DocumentOptions& options) { return SaturatedInt32(options.*member); };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value; };
    return spec;
}

// A field of the caption font record: read at load, never written back.
OptionSpec FontField(const char* name, int32_t defaultValue, int32_t LogicalFont::*field, OptionRange range) {
    OptionSpec spec = IntegerRow("Font", name, defaultValue, range);
    spec.written = false;
    spec.storedInteger = [field](const DocumentOptions& options) { return options.CaptionFont.*field; };
    spec.loadInteger = [field](DocumentOptions& options, int32_t value) { options.CaptionFont.*field = value; };
    return spec;
}

// Italic feeds both the font record's italic byte and the document's member; the member is written.
OptionSpec ItalicOption() {
    OptionSpec spec = IntegerRow("Font", "Italic", 0, kSwitch);
    spec.storedInteger = [](const DocumentOptions& options) { return options.Italic; };
    spec.loadInteger = [](DocumentOptions& options, int32_t value) {
        options.Italic = value;
        options.CaptionFont.italic = uint8_t(uint32_t(value) & 0xFF);
    };
    return spec;
}

OptionSpec Text(const char* section, const char* name, const char* defaultValue, std::string DocumentOptions::*member) {
    OptionSpec spec = TextRow(section, name, defaultValue);
    spec.storedText = [member](const DocumentOptions& options) { return options.*member; };
    spec.loadText = [member](DocumentOptions& options, const std::string& value) { options.*member = value; };
    return spec;
}

// The face name fills the font record, cut to what the record holds.
OptionSpec FaceNameOption() {
    OptionSpec spec = TextRow("Font", "Name", "Arial");
    spec.storedText = [](const DocumentOptions& options) { return options.CaptionFont.faceName; };
    spec.loadText = [](DocumentOptions& options, const std::string& value) {
        options.CaptionFont.faceName = FirstCharacters(value, kMaxFaceNameLength);
    };
    return spec;
}

std::vector<OptionSpec> BuildTable() {
    using O = DocumentOptions;
    return {
        Integer("Auto", "Restore", 1, &O::Restore, kSwitch),
        Resettable(Integer("Send", "Clipboard", 1, &O::Clipboard, kSwitch)),
        Integer("Send", "Disk", 0, &O::Disk, kSwitch), Text("Disk", "Filename", "snap1.bmp", &O::Filename),
        Integer("Settings", "JPG", 80, &O::JPG, {0, 100}),
        Resettable(Integer("Settings", "Border", 0, &O::Border, kSwitch)),
        Resettable(Integer("Settings", "Butonize", 0, &O::Butonize, kSwitch)),
        Resettable(Integer("Settings", "Feather", 0, &O::Feather, kSwitch)),
        Resettable(Integer("Settings", "Shadow", 0, &O::Shadow, kSwitch)),
        Resettable(Integer("Settings", "Sharpen", 0, &O::Sharpen, kSwitch)),
        Resettable(Integer("Settings", "Resize", 0, &O::Resize, kSwitch)),
        Resettable(Integer("Settings", "Drag", 1, &O::Drag, kSwitch)),
        Integer("Settings", "DragType", 0, &O::DragType, {0, 3}),  // JPEG, BMP, PNG, GIF
        Integer("Resize", "Type", 0, &O::Type, {0, 4}),
        // Scaling to none of the picture leaves nothing to show; ten times each side is as far as
        // enlarging a capture is of use.
        Integer("Resize", "Percent", 50, &O::Percent, {1, 1000}),
        Integer("Resize", "Width", 320, &O::Width, kResizeSide),
        Integer("Resize", "Height", 200, &O::Height, kResizeSide), Integer("Sharpen", "Value", 25, &O::Value, {0, 100}),
        Integer("Resize", "Filter", 0, &O::Filter, {0, 1}),  // linear, box
        Integer("Settings", "BackColor", 0x00FFFFFF, &O::BackColor, {0, 0x00FFFFFF}),
        Resettable(Integer("Settings", "PhotoFilter", 0, &O::PhotoFilter, kSwitch)),
        Integer("Settings", "Contrast", 1, &O::Contrast, kSwitch),
        Integer("Settings", "IContrast", 20, &O::IContrast, {-127, 127}),
        Integer("Settings", "Bright", 0, &O::Bright, kSwitch),
        Integer("Settings", "IBright", 0, &O::IBright, {-127, 127}),
        Integer("Settings", "Boost", 0, &O::Boost, kSwitch), Integer("Settings", "IBoost", 0, &O::IBoost, {0, 255}),
        Integer("Settings", "Gamma", 0, &O::Gamma, kSwitch),
        Integer("Settings", "AutoLevel", 0, &O::AutoLevel, kSwitch),
        Hundredths("Settings", "DGamma", 180, &O::DGamma, {0, 1000}),  // the pipeline holds the gamma value to 0 .. 10
        Integer("Settings", "BW", 0, &O::BW, kSwitch), Integer("Settings", "Wait", 500, &O::Wait, {0, INT32_MAX}),
        Integer("Settings", "Shade", 0, &O::Shade, kSwitch),
        Integer("Settings", "StartTray", 0, &O::StartTray, kSwitch),
        Integer("Settings", "AllScreens", 0, &O::AllScreens, kSwitch),
        Integer("Settings", "CloseQuits", 0, &O::CloseQuits, kSwitch),
        Integer("Settings", "Autostart", 0, &O::Autostart, kSwitch),
        Integer("Settings", "Notify", 1, &O::Notify, kSwitch),
        Integer("Settings", "DragSelect", 0, &O::DragSelect, kSwitch),
        Integer("History", "HistoryCount", 50, &O::HistoryCount, {0, kHistoryCountLimit}),
        Integer("History", "HistoryDays", 30, &O::HistoryDays, {0, kHistoryDaysLimit}),
        // The font record's own fields: the caption takes its height from Size and its weight from
        // Bold, so only the text engine's weight scale bounds them.
        FontField("Height", 20, &LogicalFont::height, kAnyInt32), FontField("Width", 0, &LogicalFont::width, kAnyInt32),
        FontField("Escape", 0, &LogicalFont::escapement, kAnyInt32),
        FontField("Orient", 0, &LogicalFont::orientation, kAnyInt32),
        FontField("Weight", 400, &LogicalFont::weight, {0, 1000}), ItalicOption(), FaceNameOption(),
        Integer("Font", "Bold", 0, &O::Bold, kSwitch),
        WholeNumber("Font", "Size", 11, &O::Size, {1, 3999}),  // the caption dialog's 1 <= size < 4000
        Integer("Font", "Align", 0, &O::Align, {0, 2}),        // left, centre, right
    };
}

// A 32-bit value as the store would hold it: decimal with an optional sign, or 0x-prefixed
// hexadecimal; anything from -2^31 to 2^32 - 1, the upper half wrapping like a double word.
bool ParseStoredInteger(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+')) ++first;
    int base = 10;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        first += 2;
        base = 16;
    }
    if (first == last || *first == '-' || *first == '+') return false;
    uint64_t magnitude = 0;
    auto [end, problem] = std::from_chars(first, last, magnitude, base);
    if (problem != std::errc() || end != last) return false;
    if (negative ? magnitude > uint64_t(1) << 31 : magnitude > std::numeric_limits<uint32_t>::max()) return false;
    value = int32_t(uint32_t(negative ? 0 - magnitude : magnitude));
    return true;
}

}  // namespace

const std::vector<OptionSpec>& DocumentOptionTable() {
    static const std::vector<OptionSpec> table = BuildTable();
    return table;
}

DocumentOptions DefaultOptions() {
    return LoadOptions(MemoryProfileStore());
}

DocumentOptions LoadOptions(const ProfileStore& store) {
    DocumentOptions options;
    // The font record's fields that the store does not hold are fixed.
    options.CaptionFont.pitchAndFamily = 0x20;
    for (const OptionSpec& spec : DocumentOptionTable()) {
        if (spec.type == OptionType::Integer) {
            spec.loadInteger(options, store.GetInt(spec.section, spec.name, spec.defaultInteger));
        } else {
            spec.loadText(options, store.GetString(spec.section, spec.name, spec.defaultText));
        }
    }
    return options;
}

void SaveOptions(const DocumentOptions& options, ProfileStore& store) {
    for (const OptionSpec& spec : DocumentOptionTable()) {
        if (!spec.written) continue;
        if (spec.type == OptionType::Integer) {
            store.WriteInt(spec.section, spec.name, spec.storedInteger(options));
        } else {
            store.WriteString(spec.section, spec.name, spec.storedText(options));
        }
    }
}

void ResetToDefaults(DocumentOptions& options) {
    for (const OptionSpec& spec : DocumentOptionTable()) {
        if (spec.resetToDefault) spec.loadInteger(options, spec.defaultInteger);
    }
}

bool SetOptionByName(DocumentOptions& options, const std::string& name, const std::string& value, std::string& error) {
    for (const OptionSpec& spec : DocumentOptionTable()) {
        if (spec.name != name) continue;
        if (spec.type == OptionType::Text) {
            spec.loadText(options, value);
            return true;
        }
        int32_t number = 0;
        if (!ParseStoredInteger(value, number)) {
            error = "option " + name + " takes a 32-bit whole number, not '" + value + "'";
            return false;
        }
        spec.loadInteger(options, number);
        return true;
    }
    error = "unknown option '" + name + "'";
    return false;
}
