#pragma once
// Numbers typed into dialog fields, read the way the dialogs' data exchange reads them: an
// unsigned field takes a decimal whole number from 0 to 4294967295, a floating-point field any
// finite decimal number; spaces around either are allowed. On bad text the field's message is
// shown ("请输入一个正整数。" or "请输入一个数字。"), the field gets the focus and the caller keeps
// its dialog open.

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

inline constexpr const char* kNotAnUnsignedText = QT_TRANSLATE_NOOP("Grabora", "请输入一个正整数。");
inline constexpr const char* kNotANumberText = QT_TRANSLATE_NOOP("Grabora", "请输入一个数字。");

std::optional<uint32_t> ParseUnsignedField(const QString& text);
std::optional<double> ParseDoubleField(const QString& text);

// Up to 15 significant digits, as the fields show floating-point values.
QString FormatDoubleField(double value);

// Read the field into value; false after showing the message and focusing the field (value
// then unchanged). A whole number above maximum counts as bad text.
bool ReadUnsignedField(QLineEdit* field, uint32_t& value, uint32_t maximum = UINT32_MAX);
bool ReadDoubleField(QLineEdit* field, double& value);
