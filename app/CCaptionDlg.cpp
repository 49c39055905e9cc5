/*
 * Builds the caption dialog, a text box with font, size, bold, italic and alignment controls, and
 * moves the caption settings between its public fields and those controls. exec first runs
 * InitDialog, which fills the controls. When the stored font is missing from the list, InitDialog
 * may ask whether to go on, and a refusal rejects without showing the dialog. Font, bold, italic
 * and alignment changes restyle the text box through PreviewFont. accept checks the size before it
 * stores the font.
 */
#include "app/CCaptionDlg.h"

#include "app/CCharMapDlg.h"
#include "app/CFontPreviewCombo.h"
#include "app/DialogUnits.h"
#include "app/FontFamilies.h"
#include "app/Texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {

// The little pictures beside the alignment buttons: four lines of differing lengths set
// left, centred or right in 11 x 10 pixels.
QPixmap AlignmentPicture(int align) {
    QPixmap picture(11, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const int lengths[] = {11, 7, 11, 5};
    for (int i = 0; i < 4; ++i) {
        // Line i is drawn at y = 1 + 2i + i / 2, which gives rows 1, 3, 6 and 8; centred, the
        // 7-pixel line starts at (11 - 7) / 2 = 2.
        const int left = align == 0 ? 0 : align == 1 ? (11 - lengths[i]) / 2 : 11 - lengths[i];
        painter.drawLine(left, 1 + 2 * i + i / 2, left + lengths[i] - 1, 1 + 2 * i + i / 2);
    }
    return picture;
}

}  // namespace

// The substitute face's name is appended only when one is selected.
std::string MissingFontText(const std::string& faceName, const QString& usedFace) {
    QString text = Texts::tr(kMissingFontText).arg(QString::fromStdString(faceName));
    if (!usedFace.isEmpty()) text += "\n" + Texts::tr("现在使用的字体是 '%1'。").arg(usedFace);
    return text.toStdString();
}

CCaptionDlg::CCaptionDlg(MessageSink* messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    setWindowTitle(Texts::tr("文字"));
    setFont(DialogFont());
    const DialogUnits units(font());
    // Sizes and positions come from dialog units of the dialog's own font, so the layout scales
    // with that font.
    setFixedSize(units.Size(340, 186));

    TextEdit = new QPlainTextEdit(this);
    TextEdit->setGeometry(units.Rect(7, 33, 326, 124));
    TextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = new QPushButton(Texts::tr("确定"), this);
    ok->setGeometry(units.Rect(113, 165, 50, 16));
    ok->setDefault(true);
    SizeEdit = new QLineEdit(this);
    SizeEdit->setGeometry(units.Rect(138, 7, 25, 14));
    FontList = new CFontPreviewCombo(this);
    const QRect fontRect = units.Rect(7, 2, 93, 174);
    // Only x, y and width follow the dialog-unit rectangle; the height is the fixed item height.
    FontList->setGeometry(fontRect.x(), fontRect.y(), fontRect.width(), kFontItemHeight);
    auto* cancel = new QPushButton(Texts::tr("取消"), this);
    cancel->setGeometry(units.Rect(178, 165, 50, 16));
    italicBox_ = new QCheckBox(Texts::tr("斜体"), this);
    italicBox_->setGeometry(units.Rect(187, 17, 31, 10));
    boldBox_ = new QCheckBox(Texts::tr("粗体"), this);
    boldBox_->setGeometry(units.Rect(187, 7, 30, 10));

    auto* group = new QGroupBox(Texts::tr("对齐"), this);
    group->setGeometry(units.Rect(221, 2, 112, 25));
    alignButtons_ = new QButtonGroup(this);
    const int radioX[] = {233, 267, 301};
    const int radioWidth[] = {9, 10, 10};
    const int pictureX[] = {243, 277, 311};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(this);
        // Each radio grows 3 pixels up and down and 6 to the right, toward its picture.
        radio->setGeometry(units.Rect(radioX[i], 13, radioWidth[i], 8).adjusted(0, -3, 6, 3));
        alignButtons_->addButton(radio, i);
        auto* picture = new QLabel(this);
        picture->setPixmap(AlignmentPicture(i));
        picture->setGeometry(units.Rect(pictureX[i], 11, 11, 10).adjusted(4, 0, 4, 0));
    }
    group->lower();

    CharMapButton = new QPushButton(Texts::tr("字  符\n映射表"), this);
    CharMapButton->setGeometry(units.Rect(103, 2, 32, 21));

    connect(ok, &QPushButton::clicked, this, &CCaptionDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CharMapButton, &QPushButton::clicked, this, &CCaptionDlg::OpenCharMap);
    connect(FontList, &QComboBox::currentIndexChanged, this, &CCaptionDlg::PreviewFont);
    connect(boldBox_, &QCheckBox::toggled, this, &CCaptionDlg::PreviewFont);
    connect(italicBox_, &QCheckBox::toggled, this, &CCaptionDlg::PreviewFont);
    connect(alignButtons_, &QButtonGroup::idToggled, this, &CCaptionDlg::PreviewFont);
}

bool CCaptionDlg::InitDialog() {
    SizeEdit->setText(QString::number(Size, 'g', 15));
    TextEdit->setPlainText(QString::fromStdString(Text));
    italicBox_->setChecked(Italic != 0);
    boldBox_->setChecked(Bold != 0);
    alignButtons_->setExclusive(false);
    // Exclusivity is off during the loop because an exclusive group cannot uncheck its last
    // checked button; with Align outside 0 to 2, all three stay unchecked and checkedId gives -1.
    for (QAbstractButton* button : alignButtons_->buttons()) button->setChecked(alignButtons_->id(button) == Align);
    alignButtons_->setExclusive(true);

    FontList->Fill();
    const QString face = QString::fromStdString(Font.faceName);
    // A stored face matches the first list entry that begins with it.
    const int found = FontList->findText(face, Qt::MatchStartsWith);
    if (found >= 0) {
        FontList->setCurrentIndex(found);
        PreviewFont();
        return true;
    }
    // The face the font system draws instead, when the list holds it (Arial: its metric twin).
    const int used = FontList->findText(FamilyUsedFor(face), Qt::MatchFixedString);
    // Otherwise the first entry is selected, or nothing when the list is empty.
    FontList->setCurrentIndex(used >= 0 ? used : (FontList->count() > 0 ? 0 : -1));
    PreviewFont();
    // A substitute with the same metrics draws the text as designed: taken without a word.
    if (used >= 0 && !SubstituteFamilyFor(face).isEmpty()) return true;
    // The message offers Cancel, which leaves the caption as it was.
    return !messages_ || messages_->Confirm(MissingFontText(Font.faceName, FontList->currentText()));
}

void CCaptionDlg::PreviewFont() {
    QFont preview = TextEdit->font();
    // With no entry selected, the text box keeps its current family.
    if (FontList->currentIndex() >= 0) preview.setFamily(FontList->currentText());
    preview.setBold(boldBox_->isChecked());
    preview.setItalic(italicBox_->isChecked());
    TextEdit->setFont(preview);
    const int align = alignButtons_->checkedId();
    QTextOption option = TextEdit->document()->defaultTextOption();
    // AlignAbsolute keeps left and right from swapping for right-to-left text; -1 falls to left.
    option.setAlignment(align == 1   ? Qt::AlignHCenter
                        : align == 2 ? Qt::AlignRight | Qt::AlignAbsolute
                                     : Qt::AlignLeft | Qt::AlignAbsolute);
    TextEdit->document()->setDefaultTextOption(option);
}

int CCaptionDlg::exec() {
    if (!InitDialog()) return QDialog::Rejected;
    return QDialog::exec();
}

void CCaptionDlg::accept() {
    bool isNumber = false;
    const double size = SizeEdit->text().trimmed().toDouble(&isNumber);
    // NaN is refused here because it would pass both range tests below.
    if (!isNumber || std::isnan(size)) {
        Report(Texts::tr(kNotANumberText).toStdString());
        SizeEdit->setFocus();
        return;
    }
    // The fields are stored before the range checks, so a refused size leaves Size, Text, Italic,
    // Bold and Align already changed while the dialog stays open.
    Size = size;
    Text = TextEdit->toPlainText().toStdString();
    Italic = italicBox_->isChecked() ? 1 : 0;
    Bold = boldBox_->isChecked() ? 1 : 0;
    Align = alignButtons_->checkedId();
    // 3999.5 passes and 4000 does not; in the next check, 0.5 is refused and 1 is accepted.
    if (Size >= 4000) {
        Report(Texts::tr(kSizeTooLargeText).toStdString());
        return;
    }
    if (Size < 1) {
        Report(Texts::tr(kSizeTooSmallText).toStdString());
        return;
    }
    // The font is read only once the size has passed both checks.
    FontList->SelectedFont(Font);
    QDialog::accept();
}

void CCaptionDlg::OpenCharMap() {
    // The character map opens with the font currently picked in the list, not the stored one; Font
    // itself is left alone.
    LogicalFont record = Font;
    FontList->SelectedFont(record);
    CCharMapDlg charMap(record, this);
    if (charMap.exec() != QDialog::Accepted) return;
    TextEdit->insertPlainText(charMap.ResultText);
}

void CCaptionDlg::Report(const std::string& text) {
    // Without a sink the problem goes unreported, and the dialog still stays open.
    if (messages_) messages_->ShowMessage(text);
}
