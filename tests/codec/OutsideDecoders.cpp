/*
 * Gets reference decodes from Pillow and ImageMagick by running them as shell commands. Each
 * decoder has its tool write a text line "width height" and a newline followed by raw big-endian
 * RGBA samples into a temporary file, which ReadRgbaDump parses into an Rgba16Image before the
 * temporary directory goes away. CompositeOverWhite and MaxChannelDifference then turn such
 * results into 8-bit RGB and compare them with our readers' output.
 */
#include "OutsideDecoders.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads "width height\n" followed by width * height * 4 samples of `bytesPerSample` (big-endian).
std::optional<Rgba16Image> ReadRgbaDump(const std::string& path, int bytesPerSample) {
    std::ifstream in(path, std::ios::binary);
    Rgba16Image image;
    in >> image.width >> image.height;
    if (!in || image.width <= 0 || image.height <= 0 || !ImageSizeFits(image.width, image.height)) return std::nullopt;
    // Consumes the single newline after the height so the samples start at the next byte.
    in.get();
    const size_t count = size_t(image.width) * size_t(image.height) * 4;
    std::vector<uint8_t> bytes(count * size_t(bytesPerSample));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A short read fails the whole dump, so a tool that wrote fewer samples than its header
    // promises gives nullopt.
    if (!in) return std::nullopt;
    image.samples.resize(count);
    // 8-bit samples are widened by 257, mapping 255 to 65535; 16-bit ones join two bytes, high
    // byte first.
    for (size_t i = 0; i < count; ++i)
        image.samples[i] =
            bytesPerSample == 1 ? uint16_t(bytes[i] * 257) : uint16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    return image;
}

}  // namespace

bool RunPillowScript(const std::string& script, const std::vector<std::string>& arguments) {
    std::string command = "/usr/bin/python3 -c " + ShellQuote(script);
    for (const auto& argument : arguments) command += " " + ShellQuote(argument);
    // Output and errors are discarded; only a zero exit status counts as success.
    return RunCommand(command + " >/dev/null 2>&1") == 0;
}

std::optional<Rgba16Image> DecodeRgbaWithPillow(const std::string& path) {
    TempDir dir;
    const std::string out = dir.file("rgba");
    const char* script =
        "import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert('RGBA')\n"
        "open(sys.argv[2], 'wb').write(b'%d %d\\n' % im.size + im.tobytes())\n";
    if (!RunPillowScript(script, {path, out})) return std::nullopt;
    return ReadRgbaDump(out, 1);
}

std::optional<Rgba16Image> DecodeRgbaWithImageMagick(const std::string& path) {
    TempDir dir;
    const std::string out = dir.file("rgba");
    // [0] selects the first frame; an empty answer means the tool could not read the file.
    const std::string size = CommandOutput("identify -format '%w %h' " + ShellQuote(path + "[0]") + " 2>/dev/null");
    if (size.empty()) return std::nullopt;
    const std::string header = size + "\n";
    // The header must be in place before convert appends the raw samples with >>.
    WriteBytes(out, std::vector<uint8_t>(header.begin(), header.end()));
    if (RunCommand("convert " + ShellQuote(path + "[0]") + " -depth 16 -endian MSB rgba:- 2>/dev/null >> " +
                   ShellQuote(out)) != 0)
        return std::nullopt;
    return ReadRgbaDump(out, 2);
}

RgbImage CompositeOverWhite(const Rgba16Image& rgba) {
    RgbImage image = MakeRgbImage(rgba.width, rgba.height);
    // Rounds 16 to 8 bits, e.g. 32768 gives (8355840 + 32767) / 65535 = 128; a channel of 200 at
    // that alpha then composites to (200 * 128 + 255 * 127 + 127) / 255 = 227.
    const auto to8 = [](uint32_t v) { return (v * 255 + 32767) / 65535; };
    for (size_t i = 0; i < size_t(rgba.width) * size_t(rgba.height); ++i) {
        const uint32_t alpha = to8(rgba.samples[4 * i + 3]);
        for (int c = 0; c < 3; ++c)
            image.pixels[3 * i + size_t(c)] =
                uint8_t((to8(rgba.samples[4 * i + size_t(c)]) * alpha + 255 * (255 - alpha) + 127) / 255);
    }
    return image;
}

int MaxChannelDifference(const RgbImage& a, const RgbImage& b) {
    // 256 is above any real channel difference, so a size mismatch fails every tolerance a test
    // can pass in.
    if (a.width != b.width || a.height != b.height) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}
