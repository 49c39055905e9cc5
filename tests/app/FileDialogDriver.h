#pragma once
// Plays the user in the program's modal file dialogs: as soon as one is shown, the given
// action runs on it (choose a filter, a file, accept or reject). Stops looking when it goes.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <utility>

class FileDialogDriver {
public:
    explicit FileDialogDriver(std::function<void(QFileDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll_.stop();
            shown = true;
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
                for (int i = 0; i < types->count(); ++i) visibleFilters << types->itemText(i);
            act_(*dialog);
        });
        poll_.start(10);
    }

    bool shown = false;
    QString title;
    QString directory;
    QStringList visibleFilters;  // the file type list as the user sees it

private:
    std::function<void(QFileDialog&)> act_;
    QTimer poll_;
};

// Picks the filter entry (counted from 1), types the file's full path, then presses OK.
inline std::function<void(QFileDialog&)> ChooseFile(int entry, const QString& path) {
    return [entry, path](QFileDialog& dialog) {
        dialog.selectNameFilter(dialog.nameFilters().at(entry - 1));
        if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
        static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, as the OK button runs it
    };
}

inline void Cancel(QFileDialog& dialog) {
    dialog.reject();
}
