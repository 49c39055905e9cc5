/*
 * Parses and formats the numbers in dialog line edits. The Read functions wrap the Parse functions
 * and, on failure, show the matching message through Reject while leaving the caller's value
 * unchanged.
 */
#include "app/NumberFields.h"

#include "app/QtMessageSink.h"
#include "app/Texts.h"

#include <QLineEdit>

#include <cmath>

namespace {

// The message is parented to the field's window; focusing the field and selecting its text then
// lets the user retype at once.
void Reject(QLineEdit* field, const char* text) {
    QtMessageSink messages;
    messages.SetParentWindow(field->window());
    messages.ShowMessage(Texts::tr(text).toStdString());
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace

std::optional<uint32_t> ParseUnsignedField(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The value is accumulated in 64 bits and checked after each digit, so "4294967296" fails at
    // its last digit instead of wrapping. Any non-digit, such as a sign or an inner space, rejects
    // the text.
    uint64_t value = 0;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + uint64_t(c.unicode() - u'0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return uint32_t(value);
}

std::optional<double> ParseDoubleField(const QString& text) {
    bool ok = false;
    // The C locale: a dot is the decimal point whatever the desktop's language.
    const double value = text.trimmed().toDouble(&ok);
    // The finiteness check keeps out any infinity or NaN that the conversion accepts.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString FormatDoubleField(double value) {
    // With %.15g, 0.1 shows as "0.1", and 1e20 switches to exponent form "1e+20" because its
    // exponent reaches the precision.
    return QString::asprintf("%.*g", 15, value);
}

bool ReadUnsignedField(QLineEdit* field, uint32_t& value, uint32_t maximum) {
    const auto parsed = ParseUnsignedField(field->text());
    // A whole number above maximum gets the same message as text that is not a number.
    if (!parsed || *parsed > maximum) {
        Reject(field, kNotAnUnsignedText);
        return false;
    }
    value = *parsed;
    return true;
}

bool ReadDoubleField(QLineEdit* field, double& value) {
    const auto parsed = ParseDoubleField(field->text());
    if (!parsed) {
        Reject(field, kNotANumberText);
        return false;
    }
    value = *parsed;
    return true;
}
