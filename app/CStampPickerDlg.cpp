/*
 * Builds the stamp picker dialog. Its list is filled from the stamp folder under the program
 * folder. Use, Cancel and a hint sit beside the list. When the list is empty, a note and an Open
 * Folder button are shown in its place. The row chosen last time is read from, and written back
 * to, the profile entry "Accent"/"select". ShowFolder starts as QDesktopServices::openUrl and can
 * be replaced.
 */
#include "app/CStampPickerDlg.h"

#include "annotate/StampFiles.h"
#include "app/CStampListBox.h"
#include "app/DialogUnits.h"
#include "app/Texts.h"
#include "settings/ProfileStore.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

CStampPickerDlg::CStampPickerDlg(ProfileStore& store, const std::string& programFolder, QWidget* parent)
    : QDialog(parent),
      ShowFolder(&QDesktopServices::openUrl),
      store_(store),
      folder_(StampFolder(programFolder)),
      list_(new CStampListBox(this)),
      use_(new QPushButton(Texts::tr("使用"), this)),
      emptyNote_(new QLabel(this)),
      openFolder_(new QPushButton(Texts::tr("打开文件夹"), this)) {
    setWindowTitle(Texts::tr("图案"));
    setFont(DialogFont());
    // The size is given in dialog units of the dialog's own font, so it grows with that font.
    setFixedSize(DialogUnits(font()).Size(165, 161));
    auto* cancel = new QPushButton(Texts::tr("取消"), this);
    auto* hint = new QLabel(Texts::tr("选择图案然后单击『使用』，接下来在捕捉的图像上单击想放置的位置。"), this);
    hint->setWordWrap(true);
    // Enter presses Use.
    use_->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(use_);
    side->addWidget(cancel);
    side->addSpacing(12);
    side->addWidget(hint);
    side->addStretch();
    auto* empty = new QVBoxLayout;
    empty->addWidget(emptyNote_);
    empty->addWidget(openFolder_, 0, Qt::AlignLeft);
    empty->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(empty);
    layout->addLayout(side);

    connect(use_, &QPushButton::clicked, this, &CStampPickerDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "使用" without a stamp would arm a click that can only report a missing mask.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { use_->setEnabled(row >= 0); });
    connect(openFolder_, &QPushButton::clicked, this, &CStampPickerDlg::OpenStampFolder);

    // The list must be filled before the checks below, because the visibility and the stored
    // selection both depend on its count.
    list_->Fill(ListStampEntries(folder_));
    QString folder = QString::fromStdString(folder_);
    // Checked before the slashes in the text copy are changed, since that copy is no longer a
    // usable path.
    const bool missing = !QFileInfo(folder).isDir();
    // A long path may wrap after any separator.
    folder.replace(u'/', QStringLiteral("/\u200B"));
    emptyNote_->setText(
        Texts::tr("图案来自文件夹\n%1\n每个图案是一个 .bmp 图片，带一个同名的 .bmm 遮罩文件。\n%2")
            .arg(folder, missing ? Texts::tr("这个文件夹不存在。") : Texts::tr("这个文件夹里没有图案。")));
    emptyNote_->setWordWrap(true);
    emptyNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Only one of two things is ever shown: the list, or the note with its button.
    const bool noStamps = list_->count() == 0;
    list_->setVisible(!noStamps);
    emptyNote_->setVisible(noStamps);
    openFolder_->setVisible(noStamps);
    // A stored row that no longer exists gives no selection. For example, a stored 5 with 3 stamps
    // gives row -1.
    const int stored = store_.GetInt("Accent", "select", 0);
    list_->setCurrentRow(stored >= 0 && stored < list_->count() ? stored : -1);
    // Set here directly because setting row -1 on a list that already has no current row emits no
    // currentRowChanged.
    use_->setEnabled(list_->currentRow() >= 0);
}

void CStampPickerDlg::OpenStampFolder() {
    const QString folder = QString::fromStdString(folder_);
    // Creates the folder and any missing parents, so a missing folder can still be opened.
    QDir().mkpath(folder);
    // An empty ShowFolder just leaves the folder created.
    if (ShowFolder) ShowFolder(QUrl::fromLocalFile(folder));
}

void CStampPickerDlg::accept() {
    const int row = list_->currentRow();
    // With no selection, ChosenStamp keeps its earlier value, and -1 is stored, which means no
    // selection next time.
    if (row >= 0) ChosenStamp = list_->EntryAt(row).toStdString();
    store_.WriteInt("Accent", "select", row);
    QDialog::accept();
}
