/*
 * Builds a placeholder that takes keyboard focus, with one caption held at the top by the stretch
 * beneath it.
 */
#include "app/SettingsPanelPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsPanelPlaceholder::SettingsPanelPlaceholder(CVistrelDoc&, QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("设置"), this));
    layout->addStretch(1);
}
