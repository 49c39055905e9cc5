#pragma once
// The program's own command line: a capture action for the desktop's shortcut settings, a start
// hidden in the tray (the login entry's), or help, the version, or the report for a bug. Parsed before any window
// system is touched, so help and mistakes are answered on a machine without a display. The
// options themselves are read by the toolkit-free rules the launcher shares (shell/StartCommandLine.h).

#include "shell/StartCommandLine.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    StartAction action = StartAction::Run;
    // The command to run once started, or to hand to the running program; 0 for none (a plain
    // start, which brings the running program's window back).
    int command = 0;
    bool inTray = false;  // --tray: the main window stays hidden where a tray icon can bring it back
    QString mistake;      // one line naming what was wrong
};

// arguments: without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

// In the user's language, also before an application object exists.
QString UsageText();
QString VersionText();
// The mistake and where to read the usage, as one line.
QString MistakeLine(const QString& mistake);

// Exit status of a wrong command line.
inline constexpr int kCommandLineMistakeStatus = 2;
