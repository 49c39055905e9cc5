/*
 * Sets up the program's non-native file dialogs and reads back the user's choice.
 * PrepareFileDialog turns a translated "label|patterns" list into name filters and installs one
 * shared icon provider that judges file kinds by extension only. It also picks a starting folder
 * that CanStartIn accepts. ChosenEntry maps the dialog's selected filter back to its position in
 * that list, counted from 1, and accepts either the full filter or its label alone. ExportImage
 * turns that number into a format, so the order of a filter list is what ties an entry to its
 * meaning.
 */
#include "app/FileDialogs.h"

#include "app/Texts.h"
#include "io/PseudoFileSystems.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

// Qt's own provider finds a file's kind by reading its first bytes, on the dialog's thread: a
// FIFO or /proc/kmsg then never answers. This one looks at the name and the kind of entry only.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return QFileIconProvider::icon(QFileIconProvider::Folder);
        QIcon plainFile = QFileIconProvider::icon(QFileIconProvider::File);
        if (!info.isFile()) return plainFile;
        const QMimeType type = MimeTypeByName(info);
        // The theme's specific icon, else its generic one, else the plain file icon; FIFOs,
        // sockets and devices get the plain icon before any type lookup.
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plainFile));
    }

    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return Texts::tr("文件夹");
        return MimeTypeByName(info).comment();
    }

private:
    static QMimeType MimeTypeByName(const QFileInfo& info) {
        // MatchExtension keeps the lookup to the file name; the database's default mode would also
        // open the file and read its first bytes.
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

bool CanStartIn(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
    // Listing needs read and execute permission on the folder. The canonical path resolves
    // symbolic links, so a link that leads into a pseudo file system is refused too; the path is
    // empty when the folder no longer exists.
    const QString resolved = info.canonicalFilePath();
    return !resolved.isEmpty() && !IsOnPseudoFileSystem(QFile::encodeName(resolved).toStdString());
}

}  // namespace

QStringList NameFiltersFromList(const char* list) {
    const QStringList parts = Texts::tr(list).split(u'|');
    QStringList filters;
    // The list ends with an empty pair ("||"): only complete label/pattern pairs count.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i + 1].isEmpty(); i += 2) {
        QString patterns = parts[i + 1];
        // Patterns in the list may be separated by semicolons, and Qt wants spaces: "*.png;*.jpg"
        // becomes "*.png *.jpg".
        patterns.replace(u';', u' ');
        // A label "Pictures" with patterns "*.png;*.jpg" gives "Pictures (*.png *.jpg)".
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

QString FolderOfRememberedPath(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    // A remembered file gives its folder: "/home/u/shot.png" gives "/home/u". A path that no
    // longer exists is not a folder, so its parent is taken.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString SafeStartingFolder(const QString& folder) {
    const QString candidate = folder.isEmpty() ? QDir::currentPath() : folder;
    if (CanStartIn(candidate)) return QFileInfo(candidate).absoluteFilePath();
    // Each fallback passes the same check, except the home folder, which is the last resort and is
    // returned unchecked.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && CanStartIn(pictures)) return pictures;
    return QDir::homePath();
}

void PrepareFileDialog(QFileDialog& dialog, const char* title, const char* filterList, const QString& folder) {
    // One provider serves every dialog. The dialog does not take ownership of it, so it must
    // outlive them all, which a function-local static does.
    static NameOnlyIconProvider icons;
    dialog.setWindowTitle(Texts::tr(title));
    // Only Qt's own dialog uses the icon provider and the hidden filter details.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    dialog.setNameFilters(NameFiltersFromList(filterList));
    dialog.setDirectory(SafeStartingFolder(folder));
}

int ChosenEntry(const QFileDialog& dialog) {
    // With the details hidden, Qt names the chosen filter by its label as shown.
    const QString chosen = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // The label is everything before the last "(", with spaces tidied: "Pictures (*.png
        // *.jpg)" gives "Pictures".
        const QString label = filters[i].left(filters[i].lastIndexOf(u'(')).simplified();
        if (chosen == filters[i] || chosen == label) return int(i) + 1;
    }
    return 0;
}
