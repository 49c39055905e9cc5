/*
 * Joins recognised words into plain text, checks a language setting, and words recognition
 * failures for the user. TextOfWords decides each gap from the two neighbouring words. It puts a
 * newline where their line values differ, nothing where the last character of one and the first
 * character of the next both belong to scripts written without spaces, and one space otherwise.
 * The decoding helpers read only the code point needed at either end of a UTF-8 word.
 */
#include "ocr/TextRecognition.h"

#include "codec/TextCatalogue.h"

namespace {

// The code point at the start (or the end) of a UTF-8 word; 0 for an empty word.
char32_t DecodeAt(const std::string& text, size_t at) {
    // Bytes past the end read as 0, so a truncated sequence never reads out of range.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) return char32_t(((lead & 0x1F) << 6) | (byte(at + 1) & 0x3F));
    if ((lead & 0xF0) == 0xE0)
        return char32_t(((lead & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F));
    return char32_t(((lead & 0x07) << 18) | ((byte(at + 1) & 0x3F) << 12) | ((byte(at + 2) & 0x3F) << 6) |
                    (byte(at + 3) & 0x3F));
}

char32_t FirstCharacter(const std::string& word) {
    return word.empty() ? 0 : DecodeAt(word, 0);
}

char32_t LastCharacter(const std::string& word) {
    size_t at = word.size();
    while (at > 0 && (static_cast<unsigned char>(word[at - 1]) & 0xC0) == 0x80) --at;
    return at == 0 ? 0 : DecodeAt(word, at - 1);
}

// Scripts written without spaces between words, and their full-width punctuation.
bool IsWrittenWithoutSpaces(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace

bool IsRecognitionLanguageSet(const std::string& languages) {
    // Only these exact strings pass, and order matters, so "chi_sim+eng" is refused.
    return languages == "eng" || languages == "chi_sim" || languages == "eng+chi_sim";
}

std::string TextOfWords(const std::vector<RecognisedWord>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const RecognisedWord& before = words[i - 1];
            if (before.line != words[i].line) {
                text += '\n';
            } else if (!IsWrittenWithoutSpaces(LastCharacter(before.text)) ||
                       !IsWrittenWithoutSpaces(FirstCharacter(words[i].text))) {
                text += ' ';
            }
        }
        text += words[i].text;
    }
    return text;
}

std::string RecognitionFailureText(RecognitionFailure failure, const std::string& languages) {
    switch (failure) {
        case RecognitionFailure::None: return {};
        case RecognitionFailure::LanguagesMissing:
            return WithValues(Translated(GRABORA_TRANSLATE_NOOP("Grabora", "文字识别缺少语言数据 %1，请安装它。")),
                              {languages});
        case RecognitionFailure::NotRead:
            return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "无法识别图像中的文字。"));
    }
    // Reached only for a value outside the named ones.
    return {};
}
