#pragma once
// What the program's file dialogs share: Qt's own dialog (so it looks the same everywhere and
// tests can drive it), filter lists written as "label|patterns|label|patterns||" and shown by
// their labels, and folders remembered as the full path of the last file chosen. No dialog may
// hang on what it lists: it never starts in a kernel pseudo file system and it tells the kinds
// of files apart by their names alone, never by reading them.

#include <QStringList>

class QFileDialog;

// The list as Qt name filters, "label (patterns)" with the patterns separated by spaces, one per
// entry in the list's order.
QStringList NameFiltersFromList(const char* list);

// The dialog's starting folder for a remembered path: the path itself when it is a folder,
// otherwise the folder the path names a file in; empty for nothing remembered.
QString FolderOfRememberedPath(const QString& path);

// Where a dialog starts: the folder (the working folder when empty) if it is a folder that can
// be listed and lies outside the pseudo file systems; otherwise the user's Pictures folder,
// otherwise the home folder.
QString SafeStartingFolder(const QString& folder);

// Title, filters (labels only on screen), the name-only file kinds and the safe starting folder
// of a non-native dialog.
void PrepareFileDialog(QFileDialog& dialog, const char* title, const char* filterList, const QString& folder);

// The entry chosen in the dialog's filter list, counted from 1; 0 when it names none.
int ChosenEntry(const QFileDialog& dialog);
