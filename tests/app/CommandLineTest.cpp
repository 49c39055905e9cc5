/*
 * Checks how start arguments become an action, a menu command and a tray flag. Each capture option
 * maps to one command, and --tray combines with a capture. --help, --version and --diagnose
 * override whatever else is given. An unknown, misspelled, upper-case or stray argument, or a
 * second different capture, is a mistake named in a one-line message. IsStartCommand decides which
 * commands a running program accepts from a later start.
 */
#include "app/CommandLine.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, EachCaptureActionRunsItsMenuCommand) {
    const struct {
        const char* option;
        int command;
    } cases[] = {
        {"--region", CommandId::CaptureRegion}, {"--magnifier", CommandId::CaptureRegionMagnified},
        {"--window", CommandId::CaptureWindow}, {"--full", CommandId::CaptureScreen},
        {"--repeat", CommandId::RepeatCapture}, {"--crop", CommandId::CropCapture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const CommandLine line = ParseCommandLine({c.option});
        EXPECT_EQ(line.action, StartAction::Run);
        EXPECT_EQ(line.command, c.command);
        EXPECT_TRUE(IsStartCommand(c.command));
        EXPECT_TRUE(UsageText().contains(c.option));
    }
    EXPECT_EQ(ParseCommandLine({}).command, 0) << "a plain start";
    // The same option twice is accepted, whereas two different captures are a mistake naming the
    // second.
    EXPECT_EQ(ParseCommandLine({"--full", "--full"}).command, CommandId::CaptureScreen);
}

TEST(CommandLineTest, HelpVersionAndDiagnoseWinOverEverythingElse) {
    EXPECT_EQ(ParseCommandLine({"--help"}).action, StartAction::Help);
    EXPECT_EQ(ParseCommandLine({"-h"}).action, StartAction::Help);
    // Help still wins after an unknown option that alone would be a mistake.
    EXPECT_EQ(ParseCommandLine({"--bogus", "--help"}).action, StartAction::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, StartAction::Version);
    EXPECT_TRUE(VersionText().startsWith("Grabora "));
    EXPECT_EQ(ParseCommandLine({"--full", "--diagnose"}).action, StartAction::Diagnose);
    EXPECT_TRUE(UsageText().contains("--diagnose"));
}

TEST(CommandLineTest, AMistakeIsNamedInOneLine) {
    const struct {
        QStringList arguments;
        const char* named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},           {{"-region"}, "-region"},   {{"--full", "picture.png"}, "picture.png"},
        {{"--region", "--full"}, "--full"}, {{"--REGION"}, "--REGION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, StartAction::Mistake);
        EXPECT_TRUE(line.mistake.contains(c.named)) << line.mistake.toStdString();
        // MistakeLine adds the pointer to grabora --help and must keep it all on one line.
        EXPECT_FALSE(MistakeLine(line.mistake).contains('\n'));
        EXPECT_TRUE(MistakeLine(line.mistake).contains("grabora --help"));
    }
}

TEST(CommandLineTest, TrayStartsHiddenWithOrWithoutACaptureAction) {
    EXPECT_FALSE(ParseCommandLine({}).inTray);
    const CommandLine tray = ParseCommandLine({"--tray"});
    EXPECT_EQ(tray.action, StartAction::Run);
    EXPECT_TRUE(tray.inTray);
    EXPECT_EQ(tray.command, 0);
    const CommandLine trayAndCapture = ParseCommandLine({"--full", "--tray"});
    EXPECT_TRUE(trayAndCapture.inTray);
    EXPECT_EQ(trayAndCapture.command, CommandId::CaptureScreen);
    EXPECT_TRUE(UsageText().contains("--tray"));
}

TEST(CommandLineTest, AHandOverNamingAnyOtherCommandIsNotTaken) {
    // RestoreWindow is a start command even though no option names it; exits, printing, hotkeys,
    // zero and negative ids are all refused.
    EXPECT_TRUE(IsStartCommand(CommandId::RestoreWindow));
    for (int command : {CommandId::Exit, CommandId::TrayExit, CommandId::Print, CommandId::Hotkeys, 0, -1})
        EXPECT_FALSE(IsStartCommand(command)) << command;
}

}  // namespace
