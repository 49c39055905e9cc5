/*
 * Converts between the caption's font record and Qt fonts, one function for each direction.
 */
#include "platform/LogicalFontQt.h"

#include <QFontDatabase>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int32_t kListingHeight = 16;  // what the font list records for every family
constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;
}  // namespace

QFont FontFromRecord(const LogicalFont& record) {
    QFont font(QString::fromStdString(record.faceName));
    // A height of 0 keeps Qt's default size; -12 and 12 both give 12 pixels, and the size never
    // drops below 1.
    if (record.height != 0) font.setPixelSize(std::max(1, std::abs(record.height)));
    // A weight of 0 or less keeps Qt's default weight.
    if (record.weight > 0) font.setWeight(QFont::Weight(std::clamp<int32_t>(record.weight, 1, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}

LogicalFont RecordForFamily(const QString& family) {
    LogicalFont record;
    // The name is cut to kMaxFaceNameLength UTF-16 units.
    record.faceName = family.left(int(kMaxFaceNameLength)).toStdString();
    record.height = kListingHeight;
    record.weight = 400;
    // 1 marks fixed pitch, 2 variable pitch.
    record.pitchAndFamily = QFontDatabase::isFixedPitch(family) ? kFixedPitch : kVariablePitch;
    return record;
}
