#pragma once
// Every text of the windows goes through one catalogue context, "Grabora", shared with the
// core's texts, so a text reads the same in every menu, dialog and message. The sources are the
// program's Chinese texts: Texts::tr("设置") in code, QT_TRANSLATE_NOOP("Grabora", ...) in tables
// that are translated where they are shown.

#include <QCoreApplication>

class Texts {
    Q_DECLARE_TR_FUNCTIONS(Grabora)
};
