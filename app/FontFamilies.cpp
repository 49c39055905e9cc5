/*
 * Narrows the toolkit's font family list to names a user can pick for captions, and asks the font
 * system which family a face name really resolves to. PlainFontFamilies does the filtering with
 * the resolver passed in, so it can be fed any list. InstalledCaptionFamilies feeds it the
 * scalable public families, with FamilyUsedFor as the resolver.
 */
#include "app/FontFamilies.h"

#include "settings/DocumentOptions.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>

#include <algorithm>

QString WithoutFoundry(const QString& family) {
    // Only a bracketed tag at the very end is removed, with the spaces before it; "Foo [bar] Sans"
    // is left alone.
    static const QRegularExpression foundryTag(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString plain = family;
    plain.remove(foundryTag);
    return plain;
}

QStringList PlainFontFamilies(const QStringList& families, const std::function<QString(const QString&)>& resolve) {
    QStringList plain;
    for (const QString& family : families) {
        const QString name = WithoutFoundry(family).trimmed();
        if (name.isEmpty() || size_t(name.size()) > kMaxFaceNameLength) continue;
        // A family that resolves to a different name is an alias and is dropped.
        if (WithoutFoundry(resolve(family)).compare(name, Qt::CaseInsensitive) != 0) continue;
        plain << name;
    }
    // Sorting without regard to case first puts names that differ only in case next to each other,
    // so unique keeps the first of each.
    std::sort(plain.begin(), plain.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    plain.erase(std::unique(plain.begin(), plain.end(),
                            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                plain.end());
    return plain;
}

QStringList InstalledCaptionFamilies() {
    QStringList scalable;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family)) scalable << family;
    return PlainFontFamilies(scalable, FamilyUsedFor);
}

QString FamilyUsedFor(const QString& face) {
    return WithoutFoundry(QFontInfo(QFont(face)).family());
}

QString SubstituteFamilyFor(const QString& face) {
    // A name no font has: what it resolves to is the font system's plain default.
    static const QString fallback = FamilyUsedFor(QStringLiteral("Grabora No Such Family"));
    const QString used = FamilyUsedFor(face);
    // A face that resolves to the same family as the made-up name gets no substitute.
    return used.compare(fallback, Qt::CaseInsensitive) == 0 ? QString() : used;
}
