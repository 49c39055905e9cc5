/*
 * Holds the texts the tool prints about its own command line: the help, the version line and the
 * one-line message for a wrong command line. The help and the error line go through the catalogue,
 * so they appear in the user's language; the version line does not.
 */
#include "cli/Usage.h"

#include "cli/CliTexts.h"

#include <cstdio>

std::string UsageText() {
    // The whole help is a single translatable string, so editing any line of it changes the one
    // entry that a translation must match. The exit statuses it lists are the ones UsageError and
    // the commands return.
    return CliText(CliTexts::tr(
        "Usage:\n"
        "  grabora-cli process INPUT... (-o OUTPUT | --outdir DIR) [--format FMT] [--set NAME=VALUE]...\n"
        "          [--from-settings] [--stamp X,Y,PATH]... [--caption TEXT] [--markup FILE]\n"
        "  grabora-cli capture (--full | --rect L,T,R,B) [--delay MS] -o OUTPUT [--format FMT] [--set NAME=VALUE]...\n"
        "  grabora-cli info FILE\n"
        "  grabora-cli next-name NAME\n"
        "  grabora-cli ocr FILE [--lang eng|chi_sim|eng+chi_sim]\n"
        "  grabora-cli history\n"
        "  grabora-cli history export ID OUTPUT [--format FMT] [--set NAME=VALUE]... [--markup FILE]\n"
        "  grabora-cli --help | -h\n"
        "  grabora-cli --version\n"
        "\n"
        "INPUT is read by its ending: .jpg .png .bmp .pcx .tif .gif (any case).\n"
        "FMT is one of jpg png24 png8 bmp24 bmp8 bmp4 gif; without it the output's ending decides\n"
        "(jpg/jpeg: jpg, png: png24, bmp: bmp24, gif: gif).\n"
        "NAME is an option's stored value name (Resize, Type, Width, Height, Sharpen, Value, DGamma,\n"
        "BackColor, ...); options start from their defaults, or from your stored settings with\n"
        "--from-settings.\n"
        "--stamp places the stamp entry PATH (name.bmp beside name.bmm and, if any, name.bmc)\n"
        "centred on pixel X,Y of the processed picture; several are drawn in order. A bare name\n"
        "such as pointer.bmp is also looked for among the stamps shipped with Grabora.\n"
        "--caption adds TEXT in a strip below the picture, set by the Font options\n"
        "(--set Size=11 --set Bold=1 --set Italic=1 --set Align=0|1|2 --set Name=FACE).\n"
        "--markup draws the marks of FILE (JSON: arrows, shapes, text, redaction, ...; see\n"
        "grabora-cli(1)) over the finished picture, after the effects, stamps and caption.\n"
        "capture reads the screen after MS milliseconds, all of it or the rectangle L,T,R,B (right\n"
        "and bottom exclusive, cut at the screen's edges), and writes it through the same effects\n"
        "as process. It reads the X display in DISPLAY or, in a Wayland session, the compositor's\n"
        "screen copy where it offers one, else it asks the desktop's screenshot portal.\n"
        "ocr prints the text it reads in FILE, in English and simplified Chinese unless --lang\n"
        "names one of them.\n"
        "history lists the captures Grabora kept (id, time, size, the file auto-save wrote), newest\n"
        "first; history export writes one through the effects with its kept options (--set changes\n"
        "them) and its marks (--markup draws FILE's instead).\n"
        "\n"
        "Exit status: 0 success, 1 a file could not be read or written, 2 a wrong command line.\n"));
}

std::string VersionText() {
    // GRABORA_VERSION is joined to the literals at compile time, so it has to expand to a string
    // literal.
    return "grabora-cli " GRABORA_VERSION "\n";
}

int UsageError(const std::string& problem) {
    // problem fills %1; callers pass a phrase that is already translated, as main does.
    const std::string line = CliText(CliTexts::tr("grabora-cli: %1. Try 'grabora-cli --help'."), {problem});
    std::fprintf(stderr, "%s\n", line.c_str());
    // 2 is the exit status the help text gives for a wrong command line.
    return 2;
}
