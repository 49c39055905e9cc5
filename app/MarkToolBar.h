#pragma once
// The mark editor's tool bar, at the top of the image view: the tools (one checked at a time),
// the colour (a small palette, the colour dialog, or a pick from the picture), the line width,
// filled or outlined shapes, and the text tool's font and size, shown instead of the width and
// fill while that tool is chosen.
// Every change is stored at once and offered to the selected mark as a restyle.

#include "app/MarkToolSettings.h"
#include "markup/MarkGeometry.h"

#include <QToolBar>

#include <map>

class QAction;
class QFontComboBox;
class QSpinBox;
class QToolButton;

class MarkToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MarkToolBar(QWidget* parent);

    const MarkToolSettings& Settings() const { return settings_; }
    // As a click on the tool's button does.
    void ChooseTool(MarkTool tool);
    // As a palette entry does (a colour picked from the picture comes here).
    void ChooseColour(MarkColour colour);

signals:
    void toolChosen(MarkTool tool);
    void restyled(const MarkRestyle& restyle);
    void pickColourRequested();

private:
    void AddTools();
    void AddStyleControls();
    void AddTextControls();
    void ShowTool();
    void ShowColour();
    void Changed(const MarkRestyle& restyle);
    void Store() const;
    void ChooseColourInDialog();

    MarkToolSettings settings_;
    std::map<MarkTool, QAction*> toolActions_;
    QToolButton* colourButton_ = nullptr;
    QSpinBox* width_ = nullptr;
    QAction* widthAction_ = nullptr;
    QAction* fill_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QSpinBox* textSize_ = nullptr;
    QAction* fontAction_ = nullptr;
    QAction* textSizeAction_ = nullptr;
};
