#pragma once
// The families the caption can be set in, as the user should see them: plain names, each once,
// only fonts that scale smoothly, no aliases. And the family that stands in for a face name that
// is not installed, as the font system chooses it (Arial: Liberation Sans, else DejaVu Sans), and
// whether that is a true substitute (the same metrics) or only the font system's default.

#include <QString>
#include <QStringList>

#include <functional>

// "C059 [urw]" gives "C059": the toolkit tags a family found at several foundries.
QString WithoutFoundry(const QString& family);

// From the toolkit's family names: foundry tags dropped, each name once, sorted without regard
// to case. Left out: aliases (a name that `resolve` turns into another family, like
// "Monospace"), empty names and names longer than a stored face name can hold.
QStringList PlainFontFamilies(const QStringList& families, const std::function<QString(const QString&)>& resolve);

// The installed smoothly scalable families, as above.
QStringList InstalledCaptionFamilies();

// The family that text set in `face` is drawn with: the face itself when installed, otherwise
// the font system's substitute; without a foundry tag.
QString FamilyUsedFor(const QString& face);

// The family the font system substitutes for a face that is not installed, as its configuration
// names one (Arial: Liberation Sans, Times New Roman: Liberation Serif); empty when the face would
// only get the default every unknown name gets.
QString SubstituteFamilyFor(const QString& face);
