#include "app/FileDialogs.h"

#include "app/Texts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList NameFiltersFromList(const char* list) {
    const QStringList parts = Texts::tr(list).split(u'|');
    QStringList filters;
    // The list ends with an empty pair ("||"): only complete label/pattern pairs count.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i + 1].isEmpty(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

QString FolderOfRememberedPath(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

void PrepareFileDialog(QFileDialog& dialog, const char* title, const char* filterList, const QString& folder) {
    dialog.setWindowTitle(Texts::tr(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFiltersFromList(filterList));
    if (!folder.isEmpty()) dialog.setDirectory(folder);
}

int ChosenEntry(const QFileDialog& dialog) {
    // With the details hidden, Qt names the chosen filter by its label as shown.
    const QString chosen = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString label = filters[i].left(filters[i].lastIndexOf(u'(')).simplified();
        if (chosen == filters[i] || chosen == label) return int(i) + 1;
    }
    return 0;
}
