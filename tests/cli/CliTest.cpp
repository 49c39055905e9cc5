// grabora-cli as a user runs it: exit codes, messages and the files it writes.

#include "codec/ImgKit.h"
#include "history/CaptureHistory.h"
#include "history/OptionsText.h"
#include "markup/MarkupFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Every run that does not copy the program elsewhere starts the one in GRABORA_BUILD_DIR. The
// tests that need the program without its modules copy it out of that folder first.
const std::string kCli = std::string(GRABORA_BUILD_DIR) + "/grabora-cli";

// Result of one run. status is what RunCommand returns, and the tests compare it with exit code 0
// for success, 2 for a wrong command line, and 1 for failures while reading, writing or drawing.
struct CliRun {
    int status;
    std::string output;  // stdout and stderr together
};

// `program` run with the arguments in `locale` (LANGUAGE cleared), with `environment`, NAME=VALUE
// words, in front; by default Chinese, the language of the program's own texts.
CliRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment = "",
                  const std::string& locale = "zh_CN.UTF-8") {
    // The log lives in a TempDir of its own, so each run reads back only what that run wrote.
    TempDir dir;
    std::string log = dir.file("log");
    // LC_ALL overrides every other locale variable, so only `locale` decides the language.
    // LANGUAGE is emptied because it could otherwise pick the message language by itself. Sending
    // stdout to the log and then 2>&1 puts stderr in the same file. `environment` is spliced in
    // unquoted, so callers quote its values themselves, as the tests do with ShellQuote.
    int status = RunCommand("LANGUAGE= LC_ALL=" + ShellQuote(locale) + " " + environment + " " + ShellQuote(program) +
                            " " + arguments + " >" + ShellQuote(log) + " 2>&1");
    // The log is read as raw bytes, so UTF-8 Chinese text comes back unchanged for byte-wise
    // comparison.
    std::vector<uint8_t> bytes = ReadBytes(log);
    return {status, std::string(bytes.begin(), bytes.end())};
}

// Shortcut for the build-folder program with no extra environment. The default locale is Chinese,
// so tests that check English wording pass "C" or "en_US.UTF-8".
CliRun Cli(const std::string& arguments, const std::string& locale = "zh_CN.UTF-8") {
    return RunProgram(kCli, arguments, "", locale);
}

class CliTest : public testing::Test {
protected:
    // Each test gets a fresh 40 x 30 BMP named in.bmp in its own TempDir. The sizes the process
    // tests expect are derived from these 40 x 30 pixels.
    void SetUp() override {
        input = dir.file("in.bmp");
        // An ASSERT in SetUp ends the test before its body runs if the input cannot be written.
        ASSERT_TRUE(ImgSaveBmp24(input, FlatAreasImage(40, 30, 5)));
    }
    TempDir dir;
    std::string input;
};
}  // namespace

TEST_F(CliTest, WrongCommandLinesExitTwoWithOneLineNamingTheMistake) {
    // Each command line holds one mistake. Examples are a missing or unknown command, missing
    // input or output, -o together with --outdir, two inputs for one -o, an ending or format the
    // tool does not write, a --set word without '=' or with an unknown name, a bad or out-of-range
    // value, an unknown option, and missing or unsupported arguments to info, next-name and ocr.
    const char* cases[] = {
        "",
        "frobnicate",
        "process",
        "process in.bmp",
        "process in.bmp -o a.png --outdir d",
        "process a.bmp b.bmp -o x.png",
        "process in.bmp -o out.xyz",
        "process in.bmp -o out.png --format png16",
        "process in.bmp -o out.png --set",
        "process in.bmp -o out.png --set Border",
        "process in.bmp -o out.png --set NoSuchOption=1",
        "process in.bmp -o out.png --set Border=yes",
        "process in.bmp -o out.png --set Width=12x",
        "process in.bmp -o out.png --set Percent=-5",
        "process in.bmp -o out.png --bogus",
        "info",
        "next-name",
        "next-name ''",
        "ocr",
        "ocr a.png b.png",
        "ocr a.png --lang",
        "ocr a.png --lang deu",
        "ocr a.png --fast",
    };
    for (const char* arguments : cases) {
        // The English locale lets the shape of the message be checked against the English tail
        // below.
        CliRun run = Cli(arguments, "en_US.UTF-8");
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        // Counting '\n' checks that the whole output is exactly one line. A message without a
        // final newline, or one followed by usage lines, fails here.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << arguments << "\n" << run.output;
        // rfind starting at position 0 can only match at 0, so this checks that the output begins
        // with the program's name.
        EXPECT_EQ(run.output.rfind("grabora-cli: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(". Try 'grabora-cli --help'.\n"), std::string::npos) << run.output;
    }
    // In the C locale the full English wording is fixed: the wrong word in quotes, then the hint
    // to ask for help.
    EXPECT_EQ(Cli("frobnicate", "C").output, "grabora-cli: unknown command 'frobnicate'. Try 'grabora-cli --help'.\n");
    EXPECT_EQ(Cli("--bogus", "C").output, "grabora-cli: unknown option '--bogus'. Try 'grabora-cli --help'.\n");
    // The value is echoed as typed, so -5 appears, below the lower end 1 of Percent's range.
    EXPECT_EQ(Cli("process in.bmp -o out.png --set Percent=-5", "C").output,
              "grabora-cli: Percent must be 1 to 1000 (got -5). Try 'grabora-cli --help'.\n");
    // In the default Chinese locale the rest of the line is translated, but the unknown name still
    // appears as the user typed it.
    EXPECT_NE(Cli("process in.bmp -o o.png --set NoSuchOption=1").output.find("NoSuchOption"), std::string::npos);
    // Chinese locales read the tool's own texts in Chinese.
    EXPECT_EQ(Cli("frobnicate").output, "grabora-cli: 未知命令 'frobnicate'。请尝试 'grabora-cli --help'。\n");
}

TEST_F(CliTest, HelpAndVersionNeedNoDisplayAndExitZero) {
    const char* display = std::getenv("DISPLAY");
    // getenv's string is copied at once, because unsetenv may overwrite it. The pointer itself is
    // kept only to know whether DISPLAY was set.
    const std::string savedDisplay = display ? display : "";
    // Child processes inherit the environment, so help and version must work with no display set.
    unsetenv("DISPLAY");
    for (const char* help : {"--help", "-h"}) {
        CliRun run = Cli(help, "C");
        EXPECT_EQ(run.status, 0) << help;
        // Both --help and -h must print usage that starts with these lines.
        EXPECT_EQ(run.output.rfind("Usage:\n  grabora-cli process INPUT...", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("grabora-cli --version"), std::string::npos);
    }
    CliRun version = Cli("--version", "C");
    // DISPLAY is put back only if it was set, and before the Chinese usage run, so that run and
    // later tests see the original environment.
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    EXPECT_EQ(version.status, 0);
    // GRABORA_VERSION_FOR_TESTS is joined to the literals by string concatenation. The expected
    // line is the name, a space, the version and one newline.
    EXPECT_EQ(version.output, "grabora-cli " GRABORA_VERSION_FOR_TESTS "\n");
    EXPECT_EQ(Cli("--help").output.rfind("用法:\n", 0), 0u) << "Chinese locales get the Chinese usage";
}

TEST_F(CliTest, TheLocaleChoosesTheLanguageOfTheProgramsTexts) {
    // This path does not exist, so info fails to load it and prints the load error in the chosen
    // language with exit code 1.
    const std::string missing = ShellQuote(dir.file("missing.png"));
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"zh_CN.UTF-8", "图像载入错误"},
        {"zh_TW.UTF-8", "图像载入错误"},
        {"en_US.UTF-8", "Error loading the picture"},
        {"de_DE.UTF-8", "Error loading the picture"},
        {"C", "Error loading the picture"},
        {"POSIX", "Error loading the picture"},
        {"\x01garbage", "Error loading the picture"},
    };
    // Both Chinese locales give the Chinese text. Every other locale gives English, including the
    // unusable name that starts with a control character.
    for (const auto& c : cases) {
        CliRun run = Cli("info " + missing, c.locale);
        EXPECT_EQ(run.status, 1) << c.locale;
        EXPECT_NE(run.output.find(c.text), std::string::npos) << c.locale << ": " << run.output;
    }
}

TEST_F(CliTest, ProcessAndCaptureReadTheirSharedOptionsAndNumbersAlike) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    std::vector<Case> cases;
    // Both commands run every check below, so they must read -o, --format and --set the same way.
    // in.bmp here is a bare name that need not exist: each case expects exit code 2 with a
    // command-line message.
    for (const std::string command : {"process in.bmp", "capture --full"}) {
        cases.push_back(
            {command + " -o out.png --format png16", "unknown format 'png16' (jpg png24 png8 bmp24 bmp8 bmp4 gif)"});
        cases.push_back({command + " -o out.png --set Border", "--set takes NAME=VALUE, not 'Border'"});
        cases.push_back({command + " -o out.png --set =1", "--set takes NAME=VALUE, not '=1'"});
        cases.push_back({command + " -o out.xyz", "cannot tell the format of 'out.xyz' from its ending: add --format"});
        // Each value held to its option's range, as typed: -1 is no width, though stored alike
        // with 4294967295.
        const std::pair<const char*, const char*> outOfRange[] = {
            {"Percent=0", "Percent must be 1 to 1000 (got 0)"},
            {"Type=7", "Type must be 0 to 4 (got 7)"},
            {"JPG=500", "JPG must be 0 to 100 (got 500)"},
            {"Border=2", "Border must be 0 to 1 (got 2)"},
            {"Width=-1", "Width must be 0 to 4294967295 (got -1)"},
            {"IContrast=-128", "IContrast must be -127 to 127 (got -128)"},
            {"DGamma=1001", "DGamma must be 0 to 1000 (got 1001)"},
            {"BackColor=0x1000000", "BackColor must be 0 to 16777215 (got 0x1000000)"},
            {"Size=4000", "Size must be 1 to 3999 (got 4000)"},
        };
        for (const auto& [setting, message] : outOfRange)
            cases.push_back({command + " -o out.png --set " + setting, message});
    }
    // 2147483648 is one past the largest 32-bit signed integer and -2147483649 one below the
    // smallest, so X and Y must fit a 32-bit int. An empty or partly numeric coordinate is refused
    // in the same words.
    for (const std::string stamp : {"1,2147483648,a.bmp", "1,,a.bmp", "1,2x,a.bmp", "-2147483649,0,a.bmp"}) {
        cases.push_back({"process in.bmp -o out.png --stamp " + stamp,
                         "--stamp takes X,Y,PATH with whole-number X and Y, not '" + stamp + "'"});
    }
    // Each rect is refused in the same words, which also state the L < R and T < B rule. The cases
    // are a right edge outside 32-bit int, only three numbers, a trailing 'x' and an empty field.
    for (const std::string rect : {"0,0,2147483648,5", "0,0,5", "0,0,5,5x", "0,0,,5"}) {
        cases.push_back({"capture --rect " + rect + " -o out.png",
                         "--rect takes L,T,R,B with L < R and T < B, not '" + rect + "'"});
    }
    // 86400000 ms is 24 hours, the largest delay taken. One more, a negative, a trailing letter
    // and an empty value are all refused. The single quotes keep the empty value as one empty
    // word.
    for (const std::string delay : {"86400001", "-1", "5x", ""}) {
        cases.push_back({"capture --full -o out.png --delay '" + delay + "'",
                         "--delay takes milliseconds from 0 to 86400000, not '" + delay + "'"});
    }
    // All cases run in the C locale, so the English messages can be found as substrings.
    for (const Case& c : cases) {
        CliRun run = Cli(c.arguments, "C");
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(CliTest, ProcessWritesEveryExportFormatThatOurReadersAndOthersOpen) {
    const std::pair<const char*, const char*> formats[] = {
        {"jpg", "o.jpg"},   {"png24", "o24.png"}, {"png8", "o8.png"}, {"bmp24", "o24.bmp"},
        {"bmp8", "o8.bmp"}, {"bmp4", "o4.bmp"},   {"gif", "o.gif"},
    };
    // Each format comes from --format, not from the output's ending, so names like o24.png and
    // o8.png only keep the files apart.
    for (const auto& [format, name] : formats) {
        CliRun run = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file(name)) + " --format " + format +
                         " --set Shadow=1 --set Border=1");
        ASSERT_EQ(run.status, 0) << format << "\n" << run.output;
        // info reads each file back with the tool's own loaders. 60x50 is the 40 x 30 input grown
        // by 20 in each direction with Shadow and Border on.
        CliRun info = Cli("info " + ShellQuote(dir.file(name)));
        EXPECT_EQ(info.status, 0) << format;
        EXPECT_NE(info.output.find("60x50"), std::string::npos) << format << ": " << info.output;
        // When Pillow is present it must also open every format and see the same 60-pixel width.
        if (PillowAvailable()) {
            std::optional<RgbImage> outside = DecodeWithPillow(dir.file(name));
            ASSERT_TRUE(outside) << format;
            EXPECT_EQ(outside->width, 60);
        }
    }
}

TEST_F(CliTest, LosslessOutputEqualsTheInputWithNoEffects) {
    // With no --set and no --format, the PNG ending chooses the format and no effect runs, so the
    // pixels must match in.bmp exactly.
    ASSERT_EQ(Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("same.png"))).status, 0);
    std::optional<RgbImage> back = ImgLoadPng(dir.file("same.png"));
    ASSERT_TRUE(back);
    // An empty FirstDifference result is how these tests recognise identical pictures.
    EXPECT_EQ(FirstDifference(*back, *ImgLoadBmp(input)), "");
}

TEST_F(CliTest, SeveralInputsGoToTheOutputFolderAndFailuresAreNamed) {
    std::string second = dir.file("second.bmp");
    ASSERT_TRUE(ImgSaveBmp24(second, FlatAreasImage(10, 10, 6)));
    // The file begins like a PNG signature but is junk after that, so loading fails after the file
    // opens.
    WriteBytes(dir.file("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    std::string out = dir.file("out");
    // With --outdir each output takes its input's stem plus the --format ending: in.bmp becomes
    // out/in.gif.
    CliRun ok = Cli("process " + ShellQuote(input) + " " + ShellQuote(second) + " --outdir " + ShellQuote(out) +
                    " --format gif");
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(out + "/in.gif"));
    EXPECT_TRUE(std::filesystem::exists(out + "/second.gif"));

    // The inputs are one good, one damaged and one missing file. The run goes on past the
    // failures, names each failing file with its error, and exits 1.
    CliRun failed = Cli("process " + ShellQuote(input) + " " + ShellQuote(dir.file("broken.png")) + " " +
                        ShellQuote(dir.file("missing.gif")) + " --outdir " + ShellQuote(out));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.output.find("broken.png: 图像载入错误"), std::string::npos) << failed.output;
    EXPECT_NE(failed.output.find("missing.gif: 打不开 GIF:"), std::string::npos) << failed.output;
    // With no --format the output keeps its input's ending, so in.bmp is written as out/in.bmp
    // even though other inputs failed.
    EXPECT_TRUE(std::filesystem::exists(out + "/in.bmp")) << "the good file is still written";
}

TEST_F(CliTest, ReadAndWriteFailuresExitOneWithTheMessage) {
    // photo.jpeg does not exist, and .jpeg is not an ending the tool reads. Either way the load
    // error and exit code 1 follow.
    CliRun unknownEnding = Cli("info " + ShellQuote(dir.file("photo.jpeg")));
    EXPECT_EQ(unknownEnding.status, 1);
    EXPECT_NE(unknownEnding.output.find("图像载入错误"), std::string::npos);
    // The folder no/such does not exist, so the save fails.
    CliRun unwritable = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("no/such/out.bmp")));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.output.find("出错于保存文件"), std::string::npos) << unwritable.output;
    // The file and the system's reason are named beside the program's own text.
    EXPECT_NE(unwritable.output.find("no/such/out.bmp: "), std::string::npos) << unwritable.output;
    EXPECT_NE(unwritable.output.find("(No such file or directory)"), std::string::npos) << unwritable.output;
    CliRun missing = Cli("info " + ShellQuote(dir.file("missing.png")), "en_US.UTF-8");
    // In English the whole line is fixed: the path, a colon, the program's text, then the system's
    // reason in parentheses.
    EXPECT_EQ(missing.output, dir.file("missing.png") + ": Error loading the picture (No such file or directory)\n");
    // Type=4 with Width and Height both at 4294967295, the top of their range, asks for a picture
    // too large to allocate. The run must end with the out-of-memory text and exit code 1.
    CliRun hugeTarget = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("big.bmp")) +
                            " --set Resize=1 --set Type=4 --set Width=4294967295 --set Height=4294967295");
    EXPECT_EQ(hugeTarget.status, 1);
    EXPECT_NE(hugeTarget.output.find("内存溢出。"), std::string::npos) << hugeTarget.output;
}

TEST_F(CliTest, ADamagedJpegIsProcessedWithAWarningAndExitZero) {
    const std::string cut = dir.file("cut.jpg");  // .jpeg is not an ending the tool reads
    // The fixture is copied under a .jpg name so the tool accepts it.
    WriteBytes(cut, ReadBytes(FixturePath("jpeg/truncated-at-1k-100x75.jpeg")));
    const std::string warning = cut + ": 图像文件不完整或已损坏，只载入了能读出的部分。";
    // A truncated JPEG still loads the part that can be read. The run prints a warning naming the
    // file but exits 0.
    CliRun processed = Cli("process " + ShellQuote(cut) + " -o " + ShellQuote(dir.file("out.bmp")));
    EXPECT_EQ(processed.status, 0);
    EXPECT_NE(processed.output.find(warning), std::string::npos) << processed.output;
    // A 24-bit BMP of 100 x 75 is a 54-byte header plus 75 rows of 100 * 3 = 300 bytes. 300 is
    // already a multiple of 4, so the file is 22554 bytes: the full size, not just the part that
    // was read.
    EXPECT_EQ(ReadBytes(dir.file("out.bmp")).size(), 54u + 100 * 3 * 75);
    CliRun info = Cli("info " + ShellQuote(cut));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find(warning), std::string::npos) << info.output;
    // info still prints the format and the size after the warning.
    EXPECT_NE(info.output.find("jpg 100x75"), std::string::npos) << info.output;

    ASSERT_TRUE(ImgSaveJpg(dir.file("whole.jpg"), FlatAreasImage(8, 8, 1), 80));
    CliRun whole = Cli("info " + ShellQuote(dir.file("whole.jpg")));
    // An undamaged JPEG gives only the info line, with no warning.
    EXPECT_EQ(whole.output, "jpg 8x8\n");
}

TEST_F(CliTest, ZeroSizedResultsFollowEachFormat) {
    // Type=4 with Width=0 asks for a result zero pixels wide.
    std::string common = " --set Resize=1 --set Type=4 --set Width=0 --set Height=20";
    EXPECT_EQ(Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("z.bmp")) + common).status, 0);
    // A zero-width BMP is just its 54-byte header, with no pixel rows.
    EXPECT_EQ(ReadBytes(dir.file("z.bmp")).size(), 54u);
    CliRun png = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("z.png")) + common);
    // PNG refuses the zero width: the run exits 1 and passes on the "Bad user param" text.
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.output.find("Bad user param"), std::string::npos) << png.output;
}

// The program's auto-save rule: the number at the end of the stem counts up, without its
// leading zeros.
TEST_F(CliTest, NextNamePrintsTheFollowingName) {
    // snap9 becomes snap10, and snap007 becomes snap8 with its zeros dropped. A stem with no final
    // number gets 1. Digits in the folder name are left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/shots2024/snap9.bmp", "/tmp/shots2024/snap10.bmp\n"},
        {"snap007.png", "snap8.png\n"},
        {"shot.png", "shot1.png\n"},
    };
    for (const auto& [name, next] : cases) {
        CliRun run = Cli("next-name " + ShellQuote(name));
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.output, next);
    }
}

TEST_F(CliTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
    // Each value sits at an end of its range. Resize=1 with Percent=1000 scales the 40 x 30 input
    // ten times.
    CliRun run = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("ends.bmp")) +
                     " --set Percent=1000 --set IContrast=-127 --set BackColor=0xFFFFFF --set DGamma=0 --set Resize=1");
    EXPECT_EQ(run.status, 0) << run.output;
    // 400 x 300 at 24 bits is 54 + 300 rows of 1200 bytes, which is 360054 bytes.
    EXPECT_EQ(ReadBytes(dir.file("ends.bmp")).size(), 54u + 400 * 3 * 300);
}

// A stamp whose file cannot be opened is named, with the file at fault, in one line before any
// picture is read: the entry the user gave, or the mask beside it.
TEST_F(CliTest, AStampFileThatCannotBeOpenedIsNamedInOneLine) {
    const std::string withoutMask = dir.file("lonely.bmp");
    ASSERT_TRUE(ImgSaveBmp24(withoutMask, FlatAreasImage(4, 4, 1)));
    struct Case {
        std::string entry;
        std::string line;
    };
    // A stamp given as nosuch.bmp is named exactly as given, whether relative or absolute.
    // lonely.bmp exists, so the missing file named is lonely.bmm beside it, opened as the stamp's
    // mask.
    const Case cases[] = {
        {"nosuch.bmp", "nosuch.bmp: cannot open the stamp (No such file or directory)\n"},
        {dir.file("nosuch.bmp"), dir.file("nosuch.bmp") + ": cannot open the stamp (No such file or directory)\n"},
        {withoutMask, dir.file("lonely.bmm") + ": cannot open the stamp's mask (No such file or directory)\n"},
    };
    for (const Case& c : cases) {
        CliRun run = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("out.png")) + " --stamp 10,10," +
                             ShellQuote(c.entry),
                         "C");
        EXPECT_EQ(run.status, 1) << c.entry;
        EXPECT_EQ(run.output, c.line);
    }
    // The stamp is checked before the picture is read, so no output file is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));

    // Files that open but do not fit together are found while drawing: still one line.
    ASSERT_TRUE(ImgSaveBmp24(dir.file("lonely.bmm"), FlatAreasImage(5, 5, 1)));
    CliRun mismatched = Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("out.png")) +
                                " --stamp 10,10," + ShellQuote(withoutMask),
                            "C");
    EXPECT_EQ(mismatched.status, 1);
    // The output is still exactly one line, and it names the mask file.
    EXPECT_EQ(std::count(mismatched.output.begin(), mismatched.output.end(), '\n'), 1) << mismatched.output;
    EXPECT_NE(mismatched.output.find(dir.file("lonely.bmm")), std::string::npos) << mismatched.output;
}

// Qt's graphics libraries are loaded for a caption only, from the text engine module found beside
// the program (the build folder) or in the installed library folder relative to it.
TEST_F(CliTest, TheTextEngineModuleIsLoadedOnlyForACaptionFromWhereverTheProgramLies) {
    const std::string plain = "process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("plain.bmp"));
    // LD_DEBUG=files makes the glibc dynamic loader report each shared library it opens on stderr,
    // which RunProgram gathers with stdout. Finding libQt6Gui in that output tells whether Qt Gui
    // was loaded.
    const CliRun withoutCaption = RunProgram(kCli, plain, "LD_DEBUG=files");
    ASSERT_EQ(withoutCaption.status, 0) << withoutCaption.output;
    EXPECT_EQ(withoutCaption.output.find("libQt6Gui"), std::string::npos);
    // The caption needs the text engine module, and each caller adds its own output path.
    const std::string captioned = "process " + ShellQuote(input) + " --caption Grabora -o ";
    const CliRun withCaption = RunProgram(kCli, captioned + ShellQuote(dir.file("built.bmp")), "LD_DEBUG=files");
    ASSERT_EQ(withCaption.status, 0) << withCaption.output;
    EXPECT_NE(withCaption.output.find("libQt6Gui"), std::string::npos) << "the probe sees Qt Gui when it is loaded";

    // Laid out as installed: the program in bin/, the module in the library folder beside it.
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(dir.file("prefix")) / "bin";
    const fs::path modules = bin / GRABORA_TEXT_MODULE_INSTALLED_DIR;
    fs::create_directories(bin);
    // Only the program is copied, with no module beside it or in the library folder, so a caption
    // cannot be drawn.
    fs::copy_file(kCli, bin / "grabora-cli");
    const std::string installed = (bin / "grabora-cli").string();
    // The C locale lets the English "cannot draw the caption" be found. The run exits 1 and writes
    // no file.
    const CliRun missing = RunProgram(installed, captioned + ShellQuote(dir.file("none.bmp")), "", "C");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot draw the caption"), std::string::npos) << missing.output;
    EXPECT_FALSE(fs::exists(dir.file("none.bmp")));
    // The same lone copy still converts when no caption is asked for.
    EXPECT_EQ(RunProgram(installed, plain).status, 0) << "the other commands need no module";

    fs::create_directories(modules);
    // The module goes from the build folder into the library folder relative to bin.
    fs::copy_file(fs::path(GRABORA_BUILD_DIR) / GRABORA_TEXT_MODULE_NAME, modules / GRABORA_TEXT_MODULE_NAME);
    const CliRun found = RunProgram(installed, captioned + ShellQuote(dir.file("installed.bmp")));
    ASSERT_EQ(found.status, 0) << found.output;
    // The installed layout must give the same picture, byte for byte, as the build folder.
    EXPECT_EQ(ReadBytes(dir.file("installed.bmp")), ReadBytes(dir.file("built.bmp")));
}

// The recognition module is loaded for `ocr` from beside the program or the installed library folder.
TEST_F(CliTest, OcrPrintsThePicturesTextAndNamesAMissingModule) {
    const std::string receipt = ShellQuote(FixturePath("ocr/receipt.png"));
    // The receipt is read with English data only. rfind at 0 checks that the output starts with
    // its two lines.
    const CliRun english = Cli("ocr " + receipt + " --lang eng", "C");
    ASSERT_EQ(english.status, 0) << english.output;
    EXPECT_EQ(english.output.rfind("Order 730215 shipped\nQuestions: help@example.net\n", 0), 0u) << english.output;
    // Without --lang both languages are read, and the output must be exactly these three lines.
    const CliRun both = Cli("ocr " + receipt, "C");
    ASSERT_EQ(both.status, 0) << both.output;
    EXPECT_EQ(both.output, "Order 730215 shipped\nQuestions: help@example.net\n谢谢您的订购\n");
    // TESSDATA_PREFIX points to a folder that does not exist, so the English recognition data
    // cannot be found.
    const CliRun noData = RunProgram(kCli, "ocr " + receipt + " --lang eng", "TESSDATA_PREFIX=/nonexistent", "C");
    EXPECT_EQ(noData.status, 1);
    EXPECT_NE(noData.output.find("The text recognition data for eng is missing"), std::string::npos) << noData.output;
    // A picture that does not exist is named in the message, with exit code 1.
    const CliRun unreadable = Cli("ocr " + ShellQuote(dir.file("none.png")), "C");
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.output.find(dir.file("none.png")), std::string::npos) << unreadable.output;

    namespace fs = std::filesystem;
    const fs::path bin = fs::path(dir.file("prefix")) / "bin";
    fs::create_directories(bin);
    fs::copy_file(kCli, bin / "grabora-cli");
    const std::string installed = (bin / "grabora-cli").string();
    // The lone copy has no recognition module. It exits 1 without printing any text and names the
    // module and the path beside the program where it looked.
    const CliRun missing = RunProgram(installed, "ocr " + receipt + " --lang eng", "", "C");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output.find("Order"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find(GRABORA_OCR_MODULE_NAME), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find((bin / GRABORA_OCR_MODULE_NAME).string()), std::string::npos) << missing.output;

    // The recognition module goes into the same installed library folder the text engine uses.
    const fs::path modules = bin / GRABORA_TEXT_MODULE_INSTALLED_DIR;
    fs::create_directories(modules);
    fs::copy_file(fs::path(GRABORA_BUILD_DIR) / GRABORA_OCR_MODULE_NAME, modules / GRABORA_OCR_MODULE_NAME);
    const CliRun found = RunProgram(installed, "ocr " + receipt + " --lang eng", "", "C");
    EXPECT_EQ(found.status, 0) << found.output;
    // Loaded from there, the module gives exactly the build folder's English output.
    EXPECT_EQ(found.output, english.output);
}

namespace {
// Pixels where some channel differs by more than `threshold`.
size_t PixelsApart(const RgbImage& a, const RgbImage& b, int threshold) {
    size_t count = 0;
    // Pixels are three bytes each, and i + 2 < size stops before an incomplete last triple. b is
    // read at the same offsets, so it must hold at least as many bytes as a.
    for (size_t i = 0; i + 2 < a.pixels.size(); i += 3) {
        bool apart = false;
        for (size_t c = 0; c < 3; ++c)
            apart = apart || std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > threshold;
        // The bool adds 0 or 1.
        count += apart;
    }
    return count;
}
}  // namespace

// Each type of mark over the 40 x 30 input against its reference picture (tests/fixtures/marks,
// checked by eye). The core's marks match exactly; anti-aliased edges and glyphs may differ a little
// between versions of the drawing library and its fonts.
TEST_F(CliTest, MarkupDrawsEachTypeOfMarkOverTheFinishedPicture) {
    const struct {
        const char* item;
        const char* fixture;
        size_t pixelsApart;  // allowed to differ by more than a quarter of the range
    } cases[] = {
        {R"({"type": "rectangle", "x": 5, "y": 4, "width": 20, "height": 14, "color": "#ff0000", "line": 2})",
         "cli-rectangle.png", 0},
        {R"({"type": "ellipse", "x": 20, "y": 10, "width": 30, "height": 16, "color": "#0000ff", "fill": true})",
         "cli-ellipse.png", 12},
        {R"({"type": "arrow", "from": [3, 26], "to": [34, 5], "color": "#00ff00", "line": 2})", "cli-arrow.png", 12},
        {R"({"type": "line", "from": [0, 0], "to": [39, 29], "color": "#000000", "line": 1})", "cli-line.png", 12},
        {R"({"type": "pen", "points": [[4, 4], [12, 20], [20, 6], [30, 24]], "color": "#ff00ff", "line": 3})",
         "cli-pen.png", 12},
        {R"({"type": "text", "x": 2, "y": 2, "text": "Ab\n字", "size": 12, "color": "#0000ff"})", "cli-text.png", 24},
        {R"({"type": "step", "x": 20, "y": 15, "number": 7, "color": "#d02020", "size": 20})", "cli-step.png", 24},
        {R"({"type": "pixelate", "x": 30, "y": -2, "width": 20, "height": 20, "block": 4},
            {"type": "highlight", "x": 0, "y": 20, "width": 40, "height": 5, "color": "#ffff00"},
            {"type": "redact", "x": -5, "y": 26, "width": 20, "height": 20, "color": "#102030"})",
         "cli-areas.png", 0},
    };
    for (const auto& c : cases) {
        const std::string markup = dir.file("marks.json");
        // c.item is pasted inside the items list. The last case's three items, joined by commas,
        // therefore make one markup file with three marks.
        const std::string text = std::string(R"({"version": 1, "items": [)") + c.item + "]}";
        WriteBytes(markup, std::vector<uint8_t>(text.begin(), text.end()));
        const std::string output = dir.file(c.fixture);
        CliRun run =
            Cli("process " + ShellQuote(input) + " -o " + ShellQuote(output) + " --markup " + ShellQuote(markup));
        ASSERT_EQ(run.status, 0) << c.fixture << ": " << run.output;
        std::optional<RgbImage> drawn = ImgLoadPng(output);
        // The reference pictures are read from the fixtures' marks folder.
        std::optional<RgbImage> expected = ImgLoadPng(FixturePath(std::string("marks/") + c.fixture));
        ASSERT_TRUE(drawn && expected) << c.fixture;
        ASSERT_EQ(drawn->width, expected->width);
        ASSERT_EQ(drawn->height, expected->height);
        // At most the case's allowance of pixels may differ by more than 64 in some channel.
        EXPECT_LE(PixelsApart(*drawn, *expected, 64), c.pixelsApart) << c.fixture;
        // More than 5 pixels must differ from the input, so a run that drew nothing fails even if
        // its fixture showed no mark.
        EXPECT_GT(PixelsApart(*drawn, *ImgLoadBmp(input), 64), 5u) << c.fixture << ": the mark shows";
    }
}

TEST_F(CliTest, AMarkupWithoutItemsLeavesThePictureAsItWas) {
    const std::string markup = dir.file("empty.json");
    const std::string text = R"({"version": 1, "items": []})";
    WriteBytes(markup, std::vector<uint8_t>(text.begin(), text.end()));
    // An empty items list still goes through --markup, but it must change no pixel.
    ASSERT_EQ(Cli("process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("same.png")) + " --markup " +
                  ShellQuote(markup))
                  .status,
              0);
    std::optional<RgbImage> back = ImgLoadPng(dir.file("same.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(FirstDifference(*back, *ImgLoadBmp(input)), "");
}

TEST_F(CliTest, ABrokenMarkupFileIsNamedInOneLineAndNothingIsWritten) {
    const std::string markup = dir.file("marks.json");
    const struct {
        std::string text;  // nothing: no file at all
        std::string line;
    } cases[] = {
        {"", markup + ": cannot read the markup file (No such file or directory)\n"},
        {R"({"version": 1, "items": [)", markup + ": not valid JSON (line 1, column 26)\n"},
        {R"({"version": 1, "items": [{"type": "redact", "x": 0, "y": 0, "width": 4, "height": 4, "color": "#000000"},
            {"type": "arrow", "from": [0, 0], "to": [5, 5], "color": "#000000", "line": 900}]})",
         markup + ": item 2 (arrow): field \"line\": must be a whole number from 1 to 200\n"},
    };
    for (const auto& c : cases) {
        // The file is removed first, so the case with no text really has no file and no earlier
        // case leaves one behind.
        std::filesystem::remove(markup);
        if (!c.text.empty()) WriteBytes(markup, std::vector<uint8_t>(c.text.begin(), c.text.end()));
        const std::string outputs = dir.file("out");
        CliRun run =
            Cli("process " + ShellQuote(input) + " --outdir " + ShellQuote(outputs) + " --markup " + ShellQuote(markup),
                "C");
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.output, c.line);
        // The markup is checked before any output is made, so the --outdir folder is not even
        // created.
        EXPECT_FALSE(std::filesystem::exists(outputs)) << c.line;
    }
}

// Only marks that need a drawing toolkit load Qt's graphics libraries.
TEST_F(CliTest, TheMarkPainterIsLoadedOnlyForMarksThatNeedIt) {
    const struct {
        const char* item;
        bool loadsQtGui;
    } cases[] = {
        {R"({"type": "redact", "x": 1, "y": 1, "width": 5, "height": 5, "color": "#000000"})", false},
        {R"({"type": "rectangle", "x": 1, "y": 1, "width": 5, "height": 5, "color": "#000000", "line": 1})", true},
    };
    for (const auto& c : cases) {
        const std::string markup = dir.file("marks.json");
        const std::string text = std::string(R"({"version": 1, "items": [)") + c.item + "]}";
        WriteBytes(markup, std::vector<uint8_t>(text.begin(), text.end()));
        CliRun run = RunProgram(kCli,
                                "process " + ShellQuote(input) + " -o " + ShellQuote(dir.file("out.png")) +
                                    " --markup " + ShellQuote(markup),
                                "LD_DEBUG=files");
        ASSERT_EQ(run.status, 0) << run.output;
        // A redaction is drawn without Qt Gui, while a rectangle loads it.
        EXPECT_EQ(run.output.find("libQt6Gui") != std::string::npos, c.loadsQtGui) << c.item;
    }
}

// A BMP that the run leaves as it is goes to JPEG straight from its rows; the file is the one the
// same pixels give from a PNG, which always take the whole run, with or without changes.
TEST_F(CliTest, ABmpBecomesTheJpegItsPixelsGiveFromAnyFormat) {
    const std::string bmp = dir.file("odd.bmp"), png = dir.file("odd.png");
    // 41 pixels at 3 bytes is 123 bytes per row, padded to 124.
    ASSERT_TRUE(ImgSaveBmp24(bmp, FlatAreasImage(41, 29, 9)));  // bottom up, rows padded
    // The PNG holds the same pixels, converted with no effects.
    ASSERT_EQ(Cli("process " + ShellQuote(bmp) + " -o " + ShellQuote(png)).status, 0);
    const std::string redaction = dir.file("redact.json");
    const std::string marks = R"({"version": 1, "items": [)"
                              R"({"type": "redact", "x": 1, "y": 1, "width": 5, "height": 5, "color": "#000000"}]})";
    WriteBytes(redaction, std::vector<uint8_t>(marks.begin(), marks.end()));
    // The empty string means no options. The others change the JPEG quality, sharpen, add a
    // border, resize, or redact.
    const std::string optionSets[] = {
        "",
        "--set JPG=37",
        "--set Sharpen=1",
        "--set Border=1",
        "--set Resize=1 --set Type=1 --set Percent=50",
        "--markup " + ShellQuote(redaction),
    };
    for (const std::string& options : optionSets) {
        const CliRun fromBmp =
            Cli("process " + ShellQuote(bmp) + " -o " + ShellQuote(dir.file("bmp.jpg")) + " " + options);
        const CliRun fromPng =
            Cli("process " + ShellQuote(png) + " -o " + ShellQuote(dir.file("png.jpg")) + " " + options);
        ASSERT_EQ(fromBmp.status, 0) << options << ": " << fromBmp.output;
        ASSERT_EQ(fromPng.status, 0) << options << ": " << fromPng.output;
        // The two JPEG files must be identical byte for byte under every option set.
        EXPECT_EQ(ReadBytes(dir.file("bmp.jpg")), ReadBytes(dir.file("png.jpg"))) << options;
    }
}

// A broken BMP is refused in the same words whatever the output, and no JPEG is left behind.
TEST_F(CliTest, ABrokenBmpIsRefusedAlikeForEveryOutput) {
    const std::vector<uint8_t> whole = ReadBytes(input);
    // Returns a copy of the whole BMP with one byte replaced.
    const auto edited = [&whole](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] = value;
        return bytes;
    };
    // Offset 30 is the compression field of the BMP info header, where 1 marks 8-bit run-length
    // coding. Offset 14 holds the header's size, and 41 matches no BMP header size. The first 54
    // bytes alone are the headers with no pixel data.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"rows cut off", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)},
        {"run-length coded", edited(30, 1)},
        {"an unknown header", edited(14, 41)},
        {"no pixels", std::vector<uint8_t>(whole.begin(), whole.begin() + 54)},
    };
    const std::string broken = dir.file("broken.bmp");
    for (const auto& c : cases) {
        WriteBytes(broken, c.bytes);
        const CliRun toJpeg = Cli("process " + ShellQuote(broken) + " -o " + ShellQuote(dir.file("out.jpg")));
        const CliRun toPng = Cli("process " + ShellQuote(broken) + " -o " + ShellQuote(dir.file("out.png")));
        EXPECT_EQ(toJpeg.status, 1) << c.what;
        EXPECT_NE(toJpeg.output.find("broken.bmp: "), std::string::npos) << c.what << ": " << toJpeg.output;
        // A JPEG target and a PNG target must produce the same message text.
        EXPECT_EQ(toJpeg.output, toPng.output) << c.what;
        // No partial JPEG may remain after the refusal.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.jpg"))) << c.what;
    }
}

// Qt Core comes with the stored settings and with the texts shown; a conversion without either
// never loads it. The stored settings are read wherever the program lies with its module.
TEST_F(CliTest, QtCoreIsLoadedOnlyForTheStoredSettingsAndTheTextsShown) {
    const std::string config = dir.file("config");
    // XDG_CONFIG_HOME points at this folder, so the stored settings come from
    // config/Grabora/Grabora.conf, which turns Border on.
    std::filesystem::create_directories(config + "/Grabora");
    const std::string stored = "[Settings]\nBorder=1\n";
    WriteBytes(config + "/Grabora/Grabora.conf", std::vector<uint8_t>(stored.begin(), stored.end()));
    const std::string environment = "XDG_CONFIG_HOME=" + ShellQuote(config) + " LD_DEBUG=files";
    const std::string process = "process " + ShellQuote(input) + " -o ";
    const struct {
        std::string arguments;
        bool loadsQtCore;
    } cases[] = {
        {process + ShellQuote(dir.file("plain.jpg")), false},
        {process + ShellQuote(dir.file("set.bmp")) + " --set Border=1", false},
        {process + ShellQuote(dir.file("stored.bmp")) + " --from-settings", true},
        {"info " + ShellQuote(dir.file("missing.png")), true},
    };
    for (const auto& c : cases) {
        const CliRun run = RunProgram(kCli, c.arguments, environment);
        // A plain conversion and one with --set never load Qt Core. --from-settings reads the
        // stored file, and info shows a text for the missing file, so both load it.
        EXPECT_EQ(run.output.find("libQt6Core") != std::string::npos, c.loadsQtCore) << c.arguments;
    }
    ASSERT_TRUE(std::filesystem::exists(dir.file("stored.bmp")));
    // Equal bytes show the stored Border=1 worked just like --set Border=1.
    EXPECT_EQ(ReadBytes(dir.file("stored.bmp")), ReadBytes(dir.file("set.bmp"))) << "the stored Border=1 was read";

    // Laid out as installed: the program in bin/, its module in the library folder beside it.
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(dir.file("prefix")) / "bin";
    fs::create_directories(bin);
    fs::copy_file(kCli, bin / "grabora-cli");
    const std::string installed = (bin / "grabora-cli").string();
    const std::string fromSettings = process + ShellQuote(dir.file("installed.bmp")) + " --from-settings";
    // The lone copy has no Qt Core module beside it. With no LD_DEBUG, the output is the message
    // alone.
    const CliRun missing = RunProgram(installed, fromSettings, "XDG_CONFIG_HOME=" + ShellQuote(config), "C");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "grabora-cli: cannot read the stored settings: " GRABORA_QTCORE_MODULE_NAME
                              " is not installed beside the program\n");
    const fs::path modules = bin / GRABORA_TEXT_MODULE_INSTALLED_DIR;
    fs::create_directories(modules);
    fs::copy_file(fs::path(GRABORA_BUILD_DIR) / GRABORA_QTCORE_MODULE_NAME, modules / GRABORA_QTCORE_MODULE_NAME);
    // With the module in the installed library folder, the stored settings are read again.
    const CliRun found = RunProgram(installed, fromSettings, "XDG_CONFIG_HOME=" + ShellQuote(config));
    ASSERT_EQ(found.status, 0) << found.output;
    EXPECT_EQ(ReadBytes(dir.file("installed.bmp")), ReadBytes(dir.file("set.bmp")));
}

TEST_F(CliTest, HistoryListsTheKeptCapturesAndExportsOneAsProcessWould) {
    const std::string dataHome = dir.file("data");
    // The history sits in grabora/history under the data folder, which the program finds through
    // XDG_DATA_HOME, set below.
    const CaptureHistory history(dataHome + "/grabora/history");
    const RgbImage raw = FlatAreasImage(40, 30, 5);
    DocumentOptions kept = DefaultOptions();
    kept.Border = 1;
    kept.Sharpen = 1;
    kept.Value = 40;
    const std::string marksText =
        R"({"version": 1, "items": [{"type": "redact", "x": 2, "y": 3, "width": 9, "height": 6, "color": "#102030"},
            {"type": "rectangle", "x": 12, "y": 4, "width": 20, "height": 14, "color": "#ff0000", "line": 2}]})";
    const std::string marks = dir.file("marks.json");
    WriteBytes(marks, std::vector<uint8_t>(marksText.begin(), marksText.end()));
    // Add returns an empty string on success. This entry keeps the options, both marks and a saved
    // path.
    ASSERT_EQ(history.Add({"20270115-080000-123", 1800000000, 40, 30, "/home/me/Pictures/snap4.bmp"}, raw,
                          OptionsText(kept), MarkupText(*ParseMarkup(marksText, marks).markup)),
              "");
    ASSERT_EQ(
        history.Add({"20270115-090000-000", 1800003600, 40, 30, ""}, raw, OptionsText(kept), MarkupText(Markup{})), "");
    const std::string environment = "XDG_DATA_HOME=" + ShellQuote(dataHome);
    const auto historyRun = [&](const std::string& arguments) {
        return RunProgram(kCli, "history " + arguments, environment);
    };

    const CliRun listed = historyRun("");
    ASSERT_EQ(listed.status, 0) << listed.output;
    // The list runs newest first, tab-separated: id, time text, size, and the saved path, or '-'
    // when there is none.
    EXPECT_EQ(listed.output, "20270115-090000-000\t" + EntryTimeText(1800003600) + "\t40x30\t-\n" +
                                 "20270115-080000-123\t" + EntryTimeText(1800000000) +
                                 "\t40x30\t/home/me/Pictures/snap4.bmp\n");

    // The entry's options under --set, its marks or those of --markup: process on the raw picture
    // with the same options gives the same pixels.
    const std::string source = dir.file("raw.png");
    ASSERT_TRUE(ImgSavePng24(source, raw));
    const std::string empty = dir.file("empty.json");
    const std::string emptyText = R"({"version": 1, "items": []})";
    WriteBytes(empty, std::vector<uint8_t>(emptyText.begin(), emptyText.end()));
    // The words process needs to match the exported entry: the entry's kept options plus the
    // Shadow=1 the export adds, with Feather=0 given alongside.
    const std::string options = "--set Border=1 --set Sharpen=1 --set Value=40 --set Shadow=1 --set Feather=0";
    // The first case compares export with the entry's own marks against process with the same
    // marks file. In the second, --markup with an empty list replaces the entry's marks and must
    // match process with no marks.
    const struct {
        const char* what;
        std::string exportArguments;
        std::string processArguments;
    } cases[] = {
        {"its own marks", "--set Shadow=1", options + " --markup " + ShellQuote(marks)},
        {"--markup", "--set Shadow=1 --markup " + ShellQuote(empty), options},
    };
    for (const auto& c : cases) {
        const std::string exported = dir.file("exported.png"), processed = dir.file("processed.png");
        const CliRun exportRun =
            historyRun("export 20270115-080000-123 " + ShellQuote(exported) + " " + c.exportArguments);
        ASSERT_EQ(exportRun.status, 0) << c.what << ": " << exportRun.output;
        const CliRun processRun =
            Cli("process " + ShellQuote(source) + " -o " + ShellQuote(processed) + " " + c.processArguments);
        ASSERT_EQ(processRun.status, 0) << c.what << ": " << processRun.output;
        const std::optional<RgbImage> a = ImgLoadPng(exported), b = ImgLoadPng(processed);
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_EQ(FirstDifference(*a, *b), "") << c.what;
        // The width differs from 40, which shows the effects ran on both sides rather than
        // neither.
        EXPECT_NE(a->width, raw.width) << c.what << ": the effects ran";
    }

    // An id not in the history exits 1, names the id, and writes nothing.
    const CliRun missing = historyRun("export 20990101-000000-000 " + ShellQuote(dir.file("x.png")));
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("20990101-000000-000"), std::string::npos) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
    // An id that leads outside the history folder is refused with exit 1.
    const CliRun outside = historyRun("export ../../x " + ShellQuote(dir.file("x.png")));
    EXPECT_EQ(outside.status, 1) << outside.output;
    // A missing output path, an unknown history command and an out-of-range Border are
    // command-line mistakes with exit 2.
    for (const std::string& wrong :
         {std::string("export 20270115-080000-123"), std::string("remove"),
          "export 20270115-080000-123 " + ShellQuote(dir.file("x.png")) + " --set Border=7"}) {
        const CliRun run = historyRun(wrong);
        EXPECT_EQ(run.status, 2) << wrong << ": " << run.output;
    }
}
