#include "app/CommandLine.h"

#include "app/ProgramVersion.h"
#include "codec/TextCatalogue.h"
#include "platform/Translations.h"
#include "shell/CommandIds.h"

#include <algorithm>
#include <array>

namespace {

struct CaptureOption {
    const char* name;
    int command;
    const char* help;  // translated in the usage text
};

// Each runs the menu item of the same name, with its delay, chain, clipboard and auto-save.
constexpr std::array<CaptureOption, 6> kCaptureOptions{{
    {"--region", CommandId::CaptureRegion, QT_TRANSLATE_NOOP("Grabora", "捕捉选定区域")},
    {"--magnifier", CommandId::CaptureRegionMagnified, QT_TRANSLATE_NOOP("Grabora", "使用放大镜捕捉选定区域")},
    {"--window", CommandId::CaptureWindow, QT_TRANSLATE_NOOP("Grabora", "捕捉窗口")},
    {"--full", CommandId::CaptureScreen, QT_TRANSLATE_NOOP("Grabora", "捕捉整个屏幕")},
    {"--repeat", CommandId::RepeatCapture, QT_TRANSLATE_NOOP("Grabora", "重复上次捕捉")},
    {"--crop", CommandId::CropCapture, QT_TRANSLATE_NOOP("Grabora", "剪裁捕捉的图像")},
}};

// Help, version and mistakes are answered before the application object exists: the catalogue is
// read directly.
QString Translate(const char* text) {
    return TranslatedText(kTextContext, text);
}

CommandLine Mistake(const QString& text) {
    CommandLine line;
    line.action = StartAction::Mistake;
    line.mistake = text;
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = StartAction::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = StartAction::Version;
            return line;
        }
        if (argument == "--diagnose") {
            line.action = StartAction::Diagnose;
            return line;
        }
    }
    for (const QString& argument : arguments) {
        if (argument == "--tray") {
            line.inTray = true;
            continue;
        }
        const auto option = std::find_if(kCaptureOptions.begin(), kCaptureOptions.end(),
                                         [&](const CaptureOption& o) { return argument == QLatin1String(o.name); });
        if (option == kCaptureOptions.end()) {
            const char* text = argument.startsWith('-') ? QT_TRANSLATE_NOOP("Grabora", "grabora: 未知的选项“%1”")
                                                        : QT_TRANSLATE_NOOP("Grabora", "grabora: 多余的参数“%1”");
            return Mistake(Translate(text).arg(argument));
        }
        if (line.command != 0 && line.command != option->command) {
            return Mistake(
                Translate(QT_TRANSLATE_NOOP("Grabora", "grabora: 一次只能给出一个捕捉操作（%1）")).arg(argument));
        }
        line.command = option->command;
    }
    return line;
}

bool IsStartCommand(int command) {
    return command == CommandId::RestoreWindow ||
           std::any_of(kCaptureOptions.begin(), kCaptureOptions.end(),
                       [command](const CaptureOption& option) { return option.command == command; });
}

QString UsageText() {
    QString text = Translate(QT_TRANSLATE_NOOP("Grabora",
                                               "用法: grabora [操作]\n"
                                               "\n"
                                               "启动 Grabora；已在运行时，把操作交给运行中的程序。\n"
                                               "可在桌面的键盘快捷键设置中绑定这些操作。\n"
                                               "\n"
                                               "操作:\n"));
    for (const CaptureOption& option : kCaptureOptions)
        text += QString("  %1%2\n").arg(QLatin1String(option.name), -16).arg(Translate(option.help));
    text += Translate(QT_TRANSLATE_NOOP("Grabora",
                                        "\n"
                                        "      --tray      启动时不打开主窗口，只在通知区域显示图标\n"
                                        "  -h, --help      显示此帮助并退出\n"
                                        "      --version   显示版本并退出\n"));
    text += Translate(QT_TRANSLATE_NOOP("Grabora", "      --diagnose  显示错误报告所需的桌面信息并退出\n"));
    return text;
}

QString VersionText() {
    return QString("Grabora %1\n").arg(ProgramVersion());
}

QString MistakeLine(const QString& mistake) {
    return mistake + ' ' + Translate(QT_TRANSLATE_NOOP("Grabora", "请运行“grabora --help”查看用法。"));
}
