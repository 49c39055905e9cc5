#include "app/CStampPickerDlg.h"

#include "annotate/StampFiles.h"
#include "app/CStampListBox.h"
#include "app/DialogUnits.h"
#include "app/Texts.h"
#include "settings/ProfileStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

CStampPickerDlg::CStampPickerDlg(ProfileStore& store, const std::string& programFolder, QWidget* parent)
    : QDialog(parent), store_(store), list_(new CStampListBox(this)), use_(new QPushButton(Texts::tr("使用"), this)) {
    setWindowTitle(Texts::tr("图案"));
    setFont(DialogFont());
    setFixedSize(DialogUnits(font()).Size(165, 161));
    auto* cancel = new QPushButton(Texts::tr("取消"), this);
    auto* hint = new QLabel(Texts::tr("选择图案然后单击『使用』，接下来在捕捉的图像上单击想放置的位置。"), this);
    hint->setWordWrap(true);
    use_->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(use_);
    side->addWidget(cancel);
    side->addSpacing(12);
    side->addWidget(hint);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(side);

    connect(use_, &QPushButton::clicked, this, &CStampPickerDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "使用" without a stamp would arm a click that can only report a missing mask.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { use_->setEnabled(row >= 0); });

    list_->Fill(ListStampEntries(StampFolder(programFolder)));
    const int stored = store_.GetInt("Accent", "select", 0);
    list_->setCurrentRow(stored >= 0 && stored < list_->count() ? stored : -1);
    use_->setEnabled(list_->currentRow() >= 0);
}

void CStampPickerDlg::accept() {
    const int row = list_->currentRow();
    if (row >= 0) ChosenStamp = list_->EntryAt(row).toStdString();
    store_.WriteInt("Accent", "select", row);
    QDialog::accept();
}
