#pragma once
// The stamp picker ("图案"): the stamps of the program's Accents folder with their previews.
// "使用" takes the selected one and remembers its list position under "Accent"/"select". When the
// folder is missing or holds no stamp, the picker says where stamps come from and offers to open
// the folder (made first when missing).

#include <QDialog>

#include <QUrl>

#include <functional>
#include <string>

class CStampListBox;
class ProfileStore;
class QLabel;
class QPushButton;

class CStampPickerDlg : public QDialog {
    Q_OBJECT
public:
    CStampPickerDlg(ProfileStore& store, const std::string& programFolder, QWidget* parent = nullptr);

    CStampListBox* List() const { return list_; }
    // The explanation shown instead of an empty list, with its button; hidden when there are stamps.
    QLabel* EmptyFolderNote() const { return emptyNote_; }
    QPushButton* OpenFolderButton() const { return openFolder_; }
    // The chosen entry's full path after "使用".
    std::string ChosenStamp;
    // Shows a folder in the desktop's file manager.
    std::function<bool(const QUrl&)> ShowFolder;

    void accept() override;

private:
    void OpenStampFolder();

    ProfileStore& store_;
    std::string folder_;
    CStampListBox* list_;
    QPushButton* use_;
    QLabel* emptyNote_;
    QPushButton* openFolder_;
};
