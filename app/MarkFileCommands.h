#pragma once
// The File menu's mark files: the marks of the current picture saved as a markup file, and a
// markup file's marks put over the current picture as one step that can be undone. A file the
// reader refuses changes nothing and says what is wrong with it.

#include "shell/CommandRouting.h"

#include <QtGlobal>

class CVistrelDoc;
class QWidget;

inline constexpr const char* kLoadMarksTitle = QT_TRANSLATE_NOOP("Grabora", "打开标记文件");
inline constexpr const char* kSaveMarksTitle = QT_TRANSLATE_NOOP("Grabora", "保存标记文件");
inline constexpr const char* kMarksFileList =
    QT_TRANSLATE_NOOP("Grabora", "标记文件 (*.json)|*.json|所有文件 (*.*)|*.*||");

class MarkFileCommands {
public:
    MarkFileCommands(CVistrelDoc& document, QWidget* view) : document_(document), view_(view) {}

    // NotHandled for other commands.
    CommandState QueryCommand(int id) const;
    // False for other commands.
    bool RunCommand(int id);

private:
    void Load();
    void Save();

    CVistrelDoc& document_;
    QWidget* view_;
};
