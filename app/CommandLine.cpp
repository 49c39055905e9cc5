/*
 * Turns the program's arguments into a CommandLine and supplies the help, version and mistake
 * texts. The arguments are encoded as local 8-bit byte strings and handed to the shared,
 * toolkit-free ParseStartLine. Only a Mistake result gets a message, with the offending argument
 * decoded back into the %1 slot. All texts are looked up directly in the catalogue, so they work
 * before any application object exists.
 */
#include "app/CommandLine.h"

#include "app/ProgramVersion.h"
#include "codec/TextCatalogue.h"
#include "platform/Translations.h"

#include <string>
#include <vector>

namespace {

// Help, version and mistakes are answered before the application object exists: the catalogue is
// read directly.
QString Translate(const char* text) {
    return TranslatedText(kTextContext, text);
}

QString MistakeText(StartMistake mistake) {
    switch (mistake) {
        // QT_TRANSLATE_NOOP only marks each string for extraction; Translate does the lookup when
        // the program runs.
        case StartMistake::UnknownOption: return Translate(QT_TRANSLATE_NOOP("Grabora", "grabora: 未知的选项“%1”"));
        case StartMistake::ExtraArgument: return Translate(QT_TRANSLATE_NOOP("Grabora", "grabora: 多余的参数“%1”"));
        case StartMistake::SecondAction:
            return Translate(QT_TRANSLATE_NOOP("Grabora", "grabora: 一次只能给出一个捕捉操作（%1）"));
        case StartMistake::None: break;
    }
    // StartMistake::None falls through to an empty text.
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    std::vector<std::string> encoded;
    encoded.reserve(static_cast<std::size_t>(arguments.size()));
    // The shared parser works on byte strings, so each argument is converted in the local 8-bit
    // encoding.
    for (const QString& argument : arguments) encoded.push_back(argument.toLocal8Bit().toStdString());
    const StartLine start = ParseStartLine(encoded);
    CommandLine line;
    line.action = start.action;
    line.command = start.command;
    line.inTray = start.inTray;
    if (start.action == StartAction::Mistake)
        line.mistake = MistakeText(start.mistake).arg(QString::fromLocal8Bit(start.mistaken.c_str()));
    return line;
}

QString UsageText() {
    QString text = Translate(QT_TRANSLATE_NOOP("Grabora",
                                               "用法: grabora [操作]\n"
                                               "\n"
                                               "启动 Grabora；已在运行时，把操作交给运行中的程序。\n"
                                               "可在桌面的键盘快捷键设置中绑定这些操作。\n"
                                               "\n"
                                               "操作:\n"));
    for (const StartOption& option : kStartCaptureOptions)
        text += QString("  %1%2\n").arg(QLatin1String(option.name), -16).arg(Translate(option.help));
    text += Translate(QT_TRANSLATE_NOOP("Grabora",
                                        "\n"
                                        "      --tray      启动时不打开主窗口，只在通知区域显示图标\n"
                                        "  -h, --help      显示此帮助并退出\n"
                                        "      --version   显示版本并退出\n"));
    // This line is a separate catalogue entry from the block above, so each is translated on its
    // own.
    text += Translate(QT_TRANSLATE_NOOP("Grabora", "      --diagnose  显示错误报告所需的桌面信息并退出\n"));
    return text;
}

QString VersionText() {
    return QString("Grabora %1\n").arg(ProgramVersion());
}

QString MistakeLine(const QString& mistake) {
    // Joins the mistake and the hint with a single space so they form one line.
    return mistake + ' ' + Translate(QT_TRANSLATE_NOOP("Grabora", "请运行“grabora --help”查看用法。"));
}
