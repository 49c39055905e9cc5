#pragma once
// The caption dialog ("文字"): the text, its font, size, bold, italic and alignment, the text box
// showing the chosen font. Works on its members: the caller fills them, runs the dialog and reads
// them back after OK.

#include "document/DocumentPorts.h"
#include "settings/DocumentOptions.h"

#include <QDialog>

#include <string>

class CFontPreviewCombo;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

inline constexpr const char* kSizeTooLargeText =
    QT_TRANSLATE_NOOP("Grabora", "拜托，请将字体设置小点儿！\n我不认为您有足够的内存，或我有足够的耐心来计算它。");
inline constexpr const char* kSizeTooSmallText = QT_TRANSLATE_NOOP("Grabora", "尺寸必须大于 1");
inline constexpr const char* kNotANumberText = QT_TRANSLATE_NOOP("Grabora", "请输入一个数字。");
inline constexpr const char* kMissingFontText = QT_TRANSLATE_NOOP(
    "Grabora", "此对象原本使用『%1』字体设计。\n您的系统中没有此字体，请选择其他字体或按『取消』按钮。");

// The message for a face name the font list does not hold, naming the face used instead (none
// when the list is empty).
std::string MissingFontText(const std::string& faceName, const QString& usedFace);

class CCaptionDlg : public QDialog {
    Q_OBJECT
public:
    CCaptionDlg(MessageSink* messages, QWidget* parent = nullptr);

    QLineEdit* SizeEdit;
    QPushButton* CharMapButton;
    QPlainTextEdit* TextEdit;
    CFontPreviewCombo* FontList;
    std::string Text;
    int32_t Italic = 0;
    double Size = 0;
    int32_t Bold = 0;
    int32_t Align = -1;
    LogicalFont Font;

    // Writes the members into the controls, fills the font list and selects the member font's
    // family, or its metric substitute. With neither installed it asks, with OK and Cancel, to
    // choose another; false when the person cancelled. exec() does this first.
    bool InitDialog();
    int exec() override;
    // Reads the controls and checks the size; stays open with a message when it is wrong.
    void accept() override;

private:
    void OpenCharMap();
    // The text box shows the text in the chosen family, weight, slant and alignment.
    void PreviewFont();
    void Report(const std::string& text);

    MessageSink* messages_;
    QCheckBox* italicBox_;
    QCheckBox* boldBox_;
    QButtonGroup* alignButtons_;
};
