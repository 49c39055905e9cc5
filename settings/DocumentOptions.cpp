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

OptionSpec IntegerRow(const char* section, const char* name, int32_t defaultValue) {
    OptionSpec spec;
    spec.section = section;
    spec.name = name;
    spec.defaultInteger = defaultValue;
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

OptionSpec Integer(const char* section, const char* name, int32_t defaultValue, int32_t DocumentOptions::*member) {
    OptionSpec spec = IntegerRow(section, name, defaultValue);
    spec.storedInteger = [member](const DocumentOptions& options) { return options.*member; };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value; };
    return spec;
}

OptionSpec Resettable(OptionSpec spec) {
    spec.resetToDefault = true;
    return spec;
}

// A double kept in the store in hundredths, rounded to the nearest whole number on the way out.
OptionSpec Hundredths(const char* section, const char* name, int32_t defaultValue, double DocumentOptions::*member) {
    OptionSpec spec = IntegerRow(section, name, defaultValue);
    spec.storedInteger = [member](const DocumentOptions& options) {
        return SaturatedInt32(std::round(options.*member * 100));
    };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value * 0.01; };
    return spec;
}

// A double kept in the store as a whole number, cut toward zero on the way out.
OptionSpec WholeNumber(const char* section, const char* name, int32_t defaultValue, double DocumentOptions::*member) {
    OptionSpec spec = IntegerRow(section, name, defaultValue);
    spec.storedInteger = [member](const DocumentOptions& options) { return SaturatedInt32(options.*member); };
    spec.loadInteger = [member](DocumentOptions& options, int32_t value) { options.*member = value; };
    return spec;
}

// A field of the caption font record: read at load, never written back.
OptionSpec FontField(const char* name, int32_t defaultValue, int32_t LogicalFont::*field) {
    OptionSpec spec = IntegerRow("Font", name, defaultValue);
    spec.written = false;
    spec.storedInteger = [field](const DocumentOptions& options) { return options.CaptionFont.*field; };
    spec.loadInteger = [field](DocumentOptions& options, int32_t value) { options.CaptionFont.*field = value; };
    return spec;
}

// Italic feeds both the font record's italic byte and the document's member; the member is written.
OptionSpec ItalicOption() {
    OptionSpec spec = IntegerRow("Font", "Italic", 0);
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
        Integer("Auto", "Restore", 1, &O::Restore),
        Resettable(Integer("Send", "Clipboard", 1, &O::Clipboard)),
        Integer("Send", "Disk", 0, &O::Disk),
        Text("Disk", "Filename", "snap1.bmp", &O::Filename),
        Integer("Settings", "JPG", 80, &O::JPG),
        Resettable(Integer("Settings", "Border", 0, &O::Border)),
        Resettable(Integer("Settings", "Butonize", 0, &O::Butonize)),
        Resettable(Integer("Settings", "Feather", 0, &O::Feather)),
        Resettable(Integer("Settings", "Shadow", 0, &O::Shadow)),
        Resettable(Integer("Settings", "Sharpen", 0, &O::Sharpen)),
        Resettable(Integer("Settings", "Resize", 0, &O::Resize)),
        Resettable(Integer("Settings", "Drag", 1, &O::Drag)),
        Integer("Settings", "DragType", 0, &O::DragType),
        Integer("Resize", "Type", 0, &O::Type),
        Integer("Resize", "Percent", 50, &O::Percent),
        Integer("Resize", "Width", 320, &O::Width),
        Integer("Resize", "Height", 200, &O::Height),
        Integer("Sharpen", "Value", 25, &O::Value),
        Integer("Resize", "Filter", 0, &O::Filter),
        Integer("Settings", "BackColor", 0x00FFFFFF, &O::BackColor),
        Resettable(Integer("Settings", "PhotoFilter", 0, &O::PhotoFilter)),
        Integer("Settings", "Contrast", 1, &O::Contrast),
        Integer("Settings", "IContrast", 20, &O::IContrast),
        Integer("Settings", "Bright", 0, &O::Bright),
        Integer("Settings", "IBright", 0, &O::IBright),
        Integer("Settings", "Boost", 0, &O::Boost),
        Integer("Settings", "IBoost", 0, &O::IBoost),
        Integer("Settings", "Gamma", 0, &O::Gamma),
        Integer("Settings", "AutoLevel", 0, &O::AutoLevel),
        Hundredths("Settings", "DGamma", 180, &O::DGamma),
        Integer("Settings", "BW", 0, &O::BW),
        Integer("Settings", "Wait", 500, &O::Wait),
        Integer("Settings", "Shade", 0, &O::Shade),
        Integer("Settings", "StartTray", 0, &O::StartTray),
        Integer("Settings", "AllScreens", 0, &O::AllScreens),
        Integer("Settings", "CloseQuits", 0, &O::CloseQuits),
        Integer("Settings", "Autostart", 0, &O::Autostart),
        Integer("Settings", "Notify", 1, &O::Notify),
        FontField("Height", 20, &LogicalFont::height),
        FontField("Width", 0, &LogicalFont::width),
        FontField("Escape", 0, &LogicalFont::escapement),
        FontField("Orient", 0, &LogicalFont::orientation),
        FontField("Weight", 400, &LogicalFont::weight),
        ItalicOption(),
        FaceNameOption(),
        Integer("Font", "Bold", 0, &O::Bold),
        WholeNumber("Font", "Size", 11, &O::Size),
        Integer("Font", "Align", 0, &O::Align),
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
