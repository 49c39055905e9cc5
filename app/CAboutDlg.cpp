/*
 * Builds the about box from dialog-unit positions, with a 32-pixel icon and an OK button that
 * accepts.
 */
#include "app/CAboutDlg.h"

#include "app/DialogLayout.h"
#include "app/ProgramVersion.h"
#include "app/Texts.h"
#include "app/ToolbarIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kIconPixels = 32;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Texts::tr("关于 Grabora"));
    DialogLayout layout(this, 235, 95);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(kIconPixels, kIconPixels));
    // The icon's corner follows dialog units, but its size stays 32 pixels whatever the font.
    icon->move(layout.Units().X(7), layout.Units().Y(7));
    icon->resize(kIconPixels, kIconPixels);
    layout.Label(Texts::tr("Grabora 版本 %1").arg(ProgramVersion()), 41, 10, 122, 8);
    layout.Label(Texts::tr("仅有的创新、专业的屏幕捕捉工具"), 41, 23, 122, 8);

    QPushButton* ok = layout.Button(Texts::tr("确定"), 178, 72, 50, 15);
    // Set as the default button, so Enter closes the box.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
