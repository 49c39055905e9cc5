#pragma once
// The program's own command line as far as it needs no toolkit: which action a start asks for. The
// launcher reads it to hand a capture action to the running program before anything else is
// loaded; the program reads the same and words the answers (app/CommandLine.h).

#include <array>
#include <string>
#include <vector>

enum class StartAction {
    Run,       // start (or hand over to the running program) with `command`
    Help,      // print the usage and exit 0
    Version,   // print the version and exit 0
    Diagnose,  // print the desktop's report and exit 0
    Mistake,   // name the mistake on stderr and exit 2
};

enum class StartMistake {
    None,
    UnknownOption,  // an argument starting with '-' that is no option
    ExtraArgument,  // any other argument
    SecondAction,   // a second, different capture action
};

struct StartOption {
    const char* name;
    int command;
    const char* help;  // marked for the catalogue
};

// Each runs the menu item of the same name, with its delay, chain, clipboard and auto-save.
extern const std::array<StartOption, 6> kStartCaptureOptions;

struct StartLine {
    StartAction action = StartAction::Run;
    // The command to run once started, or to hand to the running program; 0 for none (a plain
    // start, which brings the running program's window back).
    int command = 0;
    bool inTray = false;  // --tray: the main window stays hidden where a tray icon can bring it back
    StartMistake mistake = StartMistake::None;
    std::string mistaken;  // the argument the mistake names
};

// arguments: without the program name.
StartLine ParseStartLine(const std::vector<std::string>& arguments);

// The commands a start may ask for: the capture actions and bringing the window back. A
// hand-over naming any other command is ignored.
bool IsStartCommand(int command);
