#pragma once
// The character map ("字符映射表"): codes 32 to 255 of the caption font in a grid of 26-pixel
// cells; a click picks one, shown enlarged in the zoom box (60, 120 or 180 pixels high), and OK
// hands it back as the result text.

#include "settings/DocumentOptions.h"

#include <QDialog>
#include <QFont>
#include <QString>

class QButtonGroup;
class QWidget;

// The map's font for a line `lineHeight` pixels high (accents and descenders included), upright,
// of normal weight.
QFont CharMapFont(const LogicalFont& record, int lineHeight);

// Codes 128 to 159 are the Western Windows code page's characters; the others are Latin-1.
QChar CharMapCharacter(uint8_t code);

// The code under a click at (x, y) relative to the grid's top-left corner (divisions cut toward
// zero), or -1 when the click lies outside 0 .. 255.
int CharMapCodeAt(int x, int y);

class CCharMapDlg : public QDialog {
    Q_OBJECT
public:
    CCharMapDlg(const LogicalFont& font, QWidget* parent = nullptr);

    int ZoomIndex = 0;  // 0, 1, 2: 1x, 2x, 4x
    LogicalFont Font;
    QString ResultText;
    uint8_t SelectedCode = 0;
    const int CellSize = 26;

    QWidget* GridBox() const { return grid_; }
    QWidget* ZoomBox() const { return zoom_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* grid_;
    QWidget* zoom_;
    QButtonGroup* zoomButtons_;
};
