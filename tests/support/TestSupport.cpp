/*
 * Implements the shared test helpers: temporary folders removed with their contents, seeded
 * pictures, byte and PPM file input and output, and shell calls to Python with Pillow or to
 * ImageMagick's convert. Each outside decoder writes a PPM into its own TempDir, which ReadPpm
 * then loads. A failing tool or unreadable output gives nothing.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

std::string FixturePath(const std::string& relative) {
    return std::string(GRABORA_FIXTURES_DIR) + "/" + relative;
}

std::optional<std::string> SharedCorpusDir() {
    std::error_code ec;
    // The corpus counts as present only when index.tsv exists in the resolved folder; a resolution
    // error also gives nothing.
    fs::path dir = fs::weakly_canonical(GRABORA_SHARED_CORPUS_DIR, ec);
    if (ec || !fs::exists(dir / "index.tsv")) return std::nullopt;
    return dir.string();
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only access,
    // so it needs a writable buffer, hence data() on this copy.
    std::string pattern = (fs::temp_directory_path() / "grabora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same result as an empty file.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

RgbImage ImageFromPixels(int32_t width, int32_t height, std::vector<uint8_t> rgb) {
    RgbImage image = MakeRgbImage(width, height);
    // The caller must supply exactly as many bytes, in the same layout, as MakeRgbImage's pixels
    // hold.
    image.pixels = std::move(rgb);
    return image;
}

RgbImage RandomImage(int32_t width, int32_t height, uint32_t seed) {
    RgbImage image = MakeRgbImage(width, height);
    std::mt19937 random(seed);
    // Each byte is the low 8 bits of one mt19937 draw, so the same seed gives the same picture.
    for (auto& byte : image.pixels) byte = uint8_t(random());
    return image;
}

RgbImage FlatAreasImage(int32_t width, int32_t height, uint32_t seed) {
    RgbImage image = MakeRgbImage(width, height);
    std::mt19937 random(seed);
    uint8_t colours[6][3];
    for (auto& colour : colours)
        for (auto& channel : colour) channel = uint8_t(random());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Colours come in blocks 7 wide and 5 tall, with index (x/7 + 3 × (y/5)) mod 6; for
            // example, pixel (15, 12) gets (2 + 6) % 6 = 2.
            const uint8_t* colour = colours[((x / 7) + (y / 5) * 3) % 6];
            uint8_t* pixel = image.row(y) + size_t(x) * 3;
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
        }
    }
    return image;
}

int RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    // A shell that did not exit normally, for example one killed by a signal, gives -1; otherwise
    // the command's own exit code is returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so it's
    // becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool PillowAvailable() {
    return RunCommand("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") == 0;
}

bool ImageMagickAvailable() {
    return RunCommand("command -v convert >/dev/null 2>&1") == 0;
}

std::optional<RgbImage> DecodeWithPillow(const std::string& path) {
    TempDir dir;
    std::string out = dir.file("out.ppm");
    std::string script =
        "import sys; from PIL import Image; Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2], 'PPM')";
    // Every argument is quoted, so paths with spaces reach python3 as one word each; output is
    // silenced and only the exit status counts.
    if (RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(path) + " " + ShellQuote(out) +
                   " >/dev/null 2>&1") != 0)
        return std::nullopt;
    return ReadPpm(out);
}

std::optional<RgbImage> DecodeWithImageMagick(const std::string& path) {
    TempDir dir;
    std::string out = dir.file("out.ppm");
    // The [0] suffix takes only the first frame, and the ppm: prefix fixes the output format
    // whatever the file name.
    if (RunCommand("convert " + ShellQuote(path + "[0]") + " -depth 8 " + ShellQuote("ppm:" + out) +
                   " >/dev/null 2>&1") != 0)
        return std::nullopt;
    return ReadPpm(out);
}

std::optional<RgbImage> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Only P6 with maxval 255, one byte per channel, is accepted.
    if (!in || magic != "P6" || maxval != 255) return std::nullopt;
    // Skips the single whitespace byte that ends the header before the raster starts.
    in.get();
    RgbImage image = MakeRgbImage(width, height);
    in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
    if (!in) return std::nullopt;
    return image;
}

void WritePpm(const std::string& path, const RgbImage& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
}

const RgbImage& Present(const RgbImage* image) {
    // Throwing lets a test that reads an absent picture fail instead of dereferencing null.
    if (!image) throw std::logic_error("the document holds no such picture");
    return *image;
}

std::string FirstDifference(const RgbImage& a, const RgbImage& b) {
    std::ostringstream text;
    // Sizes are compared first, so the pixel loop never reads past the end of the smaller picture.
    if (a.width != b.width || a.height != b.height) {
        text << "size " << a.width << "x" << a.height << " vs " << b.width << "x" << b.height;
        return text.str();
    }
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.row(y) + size_t(x) * 3;
            const uint8_t* q = b.row(y) + size_t(x) * 3;
            if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) {
                text << x << "," << y << ": (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << ") vs ("
                     << int(q[0]) << "," << int(q[1]) << "," << int(q[2]) << ")";
                return text.str();
            }
        }
    return {};
}
