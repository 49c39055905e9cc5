#include "io/FileNaming.h"

#include "io/PictureFormats.h"

#include <algorithm>
#include <cctype>

namespace {
// Adds one to a run of decimal digits held as text, without leading zeros ("" counts as 0).
std::string Increment(std::string digits) {
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}
}  // namespace

std::string NextFileName(const std::string& name) {
    // Too short for a dot and three letters: the whole name is the stem.
    std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
    std::string suffix = name.size() >= 4 ? "." + name.substr(name.size() - 3) : "";
    size_t digitsStart = stem.size();
    while (digitsStart > 0 && std::isdigit(static_cast<unsigned char>(stem[digitsStart - 1]))) --digitsStart;
    return stem.substr(0, digitsStart) + Increment(stem.substr(digitsStart)) + suffix;
}

std::string FirstFreeName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    // The number grows with every step, so the walk ends at the first name nobody holds.
    std::string candidate = name;
    while (taken(candidate)) candidate = NextFileName(candidate);
    return candidate;
}

std::string AutoSaveNameFromChoice(const std::string& chosenPath) {
    if (chosenPath.size() >= 4 && chosenPath[chosenPath.size() - 4] == '.') {
        const std::optional<PictureFormat> format =
            FormatWithEnding(chosenPath.substr(chosenPath.size() - 3), LetterCase::Any);
        if (format && InfoOf(*format).writer)
            return chosenPath.substr(0, chosenPath.size() - 3) + InfoOf(*format).ending;
    }
    // No extension, or one no writer knows: auto-save would write nothing under it, so the
    // name gets the default format instead of silently saving nothing.
    return chosenPath + ".bmp";
}
