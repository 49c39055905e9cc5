#pragma once
// The caption font record in Qt's terms, both ways.

#include "settings/DocumentOptions.h"

#include <QFont>
#include <QString>

// The record's face, pixel height (negative heights are character heights; positive ones are
// taken as the same number of pixels), weight, italic, underline and strike-out.
QFont FontFromRecord(const LogicalFont& record);

// The record of an installed family at its listing size: weight 400, the family's pitch.
LogicalFont RecordForFamily(const QString& family);
