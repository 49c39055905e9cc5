#pragma once
// The stamp picker ("图案"): the stamps of the program's Accents folder with their previews.
// "使用" takes the selected one and remembers its list position under "Accent"/"select".

#include <QDialog>

#include <string>

class CStampListBox;
class ProfileStore;
class QPushButton;

class CStampPickerDlg : public QDialog {
    Q_OBJECT
public:
    CStampPickerDlg(ProfileStore& store, const std::string& programFolder, QWidget* parent = nullptr);

    CStampListBox* List() const { return list_; }
    // The chosen entry's full path after "使用".
    std::string ChosenStamp;

    void accept() override;

private:
    ProfileStore& store_;
    CStampListBox* list_;
    QPushButton* use_;
};
