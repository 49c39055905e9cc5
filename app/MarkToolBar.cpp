/*
 * Builds the mark tool bar. It holds one checkable action per MarkToolTable entry, then a colour
 * menu, a picker action, a line width, a fill toggle, a font list and a text size. The settings
 * are loaded from the profile store once and kept in settings_, which every control updates. Each
 * change stores the settings and emits restyled with a MarkRestyle that carries only the changed
 * field. A tool choice emits toolChosen instead. The picker action only forwards
 * pickColourRequested.
 */
#include "app/MarkToolBar.h"

#include "app/Texts.h"
#include "app/ToolbarIcons.h"
#include "markup/MarkupFile.h"
#include "platform/QtProfileStore.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QFontComboBox>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The eight fixed colours of the colour menu, each labelled with its ColourName.
constexpr MarkColour kPalette[] = {
    {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 176, 0}, {0, 96, 255}, {128, 0, 255}, {0, 0, 0}, {255, 255, 255},
};

// Narrow enough that the text tool's controls fit beside the tools in the usual pane width.
constexpr int kFontListWidth = 150;

QColor ColourOf(MarkColour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// An inner pixmap two pixels smaller each way is drawn at (1,1) on a dark grey one, so every
// swatch has a one-pixel grey border and white stays visible.
QIcon Swatch(MarkColour colour) {
    QPixmap pixmap(kToolbarIconWidth, kToolbarIconHeight);
    pixmap.fill(Qt::darkGray);
    QPixmap inner(kToolbarIconWidth - 2, kToolbarIconHeight - 2);
    inner.fill(ColourOf(colour));
    QPainter(&pixmap).drawPixmap(1, 1, inner);
    return QIcon(pixmap);
}

// "矩形 (R)": the label with the key that chooses the tool.
QString WithKey(const char* label, char key) {
    return QStringLiteral("%1 (%2)").arg(Texts::tr(label)).arg(QChar(key));
}

}  // namespace

MarkToolBar::MarkToolBar(QWidget* parent) : QToolBar(Texts::tr("标记工具"), parent) {
    setObjectName("markToolBar");
    setIconSize(QSize(kToolbarIconWidth, kToolbarIconHeight));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
    // Loaded before the controls are built because each control takes its starting value from
    // these settings.
    settings_ = MarkToolSettings::Load(QtProfileStore());
    AddTools();
    addSeparator();
    AddStyleControls();
    AddTextControls();
    // Runs last because it uses the tool actions and the widget actions that the Add calls create.
    ShowTool();
}

void MarkToolBar::AddTools() {
    // The group is exclusive by default, so checking one tool unchecks the one before.
    auto* group = new QActionGroup(this);
    for (const MarkToolEntry& entry : MarkToolTable()) {
        QAction* action = addAction(MarkToolIcon(entry.tool), Texts::tr(entry.label));
        action->setToolTip(WithKey(entry.label, entry.key));
        action->setCheckable(true);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, tool = entry.tool] { ChooseTool(tool); });
        toolActions_[entry.tool] = action;
    }
}

void MarkToolBar::AddStyleControls() {
    colourButton_ = new QToolButton(this);
    colourButton_->setToolTip(Texts::tr("颜色"));
    colourButton_->setPopupMode(QToolButton::InstantPopup);
    auto* palette = new QMenu(colourButton_);
    for (MarkColour colour : kPalette)
        palette->addAction(Swatch(colour), QString::fromStdString(ColourName(colour)), this,
                           [this, colour] { ChooseColour(colour); });
    palette->addSeparator();
    palette->addAction(Texts::tr("其他颜色..."), this, &MarkToolBar::ChooseColourInDialog);
    colourButton_->setMenu(palette);
    addWidget(colourButton_);
    ShowColour();

    QAction* pick = addAction(ColourPickerIcon(), Texts::tr("从图片取色"));
    connect(pick, &QAction::triggered, this, &MarkToolBar::pickColourRequested);

    width_ = new QSpinBox(this);
    width_->setRange(1, kMarkupLineLimit);
    // Set before the signal is connected, so the starting value neither stores nor emits a
    // restyle; the fill, font and text size controls follow the same order.
    width_->setValue(settings_.line);
    width_->setSuffix(QStringLiteral(" px"));
    width_->setToolTip(Texts::tr("线宽"));
    connect(width_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int line) {
        settings_.line = line;
        MarkRestyle restyle;
        restyle.line = line;
        Changed(restyle);
    });
    // The returned action is kept because a widget in a tool bar is hidden through its action, as
    // ShowTool does.
    widthAction_ = addWidget(width_);

    fill_ = addAction(FillIcon(), Texts::tr("填充"));
    fill_->setCheckable(true);
    fill_->setChecked(settings_.fill);
    connect(fill_, &QAction::toggled, this, [this](bool fill) {
        settings_.fill = fill;
        MarkRestyle restyle;
        restyle.fill = fill;
        Changed(restyle);
    });
}

void MarkToolBar::AddTextControls() {
    font_ = new QFontComboBox(this);
    font_->setToolTip(Texts::tr("字体"));
    font_->setMaximumWidth(kFontListWidth);
    // An empty stored family leaves the list on its own default font.
    if (!settings_.font.empty()) font_->setCurrentFont(QFont(QString::fromStdString(settings_.font)));
    connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // Only the family is kept; the size comes from the text size box.
        settings_.font = font.family().toStdString();
        MarkRestyle restyle;
        restyle.font = settings_.font;
        Changed(restyle);
    });
    fontAction_ = addWidget(font_);

    textSize_ = new QSpinBox(this);
    textSize_->setRange(1, kMarkTextSizeLimit);
    textSize_->setValue(settings_.textSize);
    textSize_->setSuffix(QStringLiteral(" px"));
    textSize_->setToolTip(Texts::tr("字号"));
    connect(textSize_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int size) {
        settings_.textSize = size;
        MarkRestyle restyle;
        restyle.textSize = size;
        Changed(restyle);
    });
    textSizeAction_ = addWidget(textSize_);
}

void MarkToolBar::ChooseTool(MarkTool tool) {
    settings_.tool = tool;
    ShowTool();
    Store();
    emit toolChosen(tool);
}

// The text tool's font and size take the place of the line width and fill, which text has not.
void MarkToolBar::ShowTool() {
    toolActions_.at(settings_.tool)->setChecked(true);
    const bool text = settings_.tool == MarkTool::Text;
    widthAction_->setVisible(!text);
    fill_->setVisible(!text);
    fontAction_->setVisible(text);
    textSizeAction_->setVisible(text);
}

void MarkToolBar::ChooseColour(MarkColour colour) {
    settings_.colour = colour;
    ShowColour();
    MarkRestyle restyle;
    restyle.colour = colour;
    Changed(restyle);
}

void MarkToolBar::ChooseColourInDialog() {
    const QColor chosen = QColorDialog::getColor(ColourOf(settings_.colour), window(), Texts::tr("颜色"));
    // A cancelled dialog gives an invalid colour and changes nothing; the alpha of a chosen colour
    // is dropped.
    if (chosen.isValid()) ChooseColour({uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue())});
}

void MarkToolBar::ShowColour() {
    colourButton_->setIcon(Swatch(settings_.colour));
}

void MarkToolBar::Changed(const MarkRestyle& restyle) {
    // The whole settings set is written on each change, so a width change also saves the current
    // tool and colour.
    Store();
    emit restyled(restyle);
}

void MarkToolBar::Store() const {
    QtProfileStore store;
    settings_.Save(store);
}
