#pragma once
// Helpers shared by the test binaries: fixture paths, temporary folders, seeded pictures,
// and the outside decoders (Pillow, ImageMagick) that prove our files open elsewhere.

#include "picture/RgbImage.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

std::string FixturePath(const std::string& relative);

// The shared test corpus beside the checkout, when it is there (a user's clone has none).
std::optional<std::string> SharedCorpusDir();

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A picture of the given size holding exactly these R, G, B bytes.
RgbImage ImageFromPixels(int32_t width, int32_t height, std::vector<uint8_t> rgb);

// Noise with the given seed; the same seed gives the same picture.
RgbImage RandomImage(int32_t width, int32_t height, uint32_t seed);
// Few colours in flat runs, like a screenshot.
RgbImage FlatAreasImage(int32_t width, int32_t height, uint32_t seed);

// Decodes a file with an outside tool into RGB (alpha, if any, dropped by the tool's own
// rules). Nothing when the tool is missing or refuses the file.
std::optional<RgbImage> DecodeWithPillow(const std::string& path);
std::optional<RgbImage> DecodeWithImageMagick(const std::string& path);
bool PillowAvailable();
bool ImageMagickAvailable();

// The text as one single-quoted shell word.
std::string ShellQuote(const std::string& text);

// Runs a shell command; its exit status.
int RunCommand(const std::string& command);
// Runs a shell command and returns what it printed on standard output.
std::string CommandOutput(const std::string& command);

// Binary PPM (P6, maxval 255) in and out, the exchange format with outside tools.
std::optional<RgbImage> ReadPpm(const std::string& path);
void WritePpm(const std::string& path, const RgbImage& image);

// The picture a document is expected to hold; a missing one fails the test with an exception.
const RgbImage& Present(const RgbImage* image);

// First differing pixel as "x,y: (r,g,b) vs (r,g,b)", or empty when the pictures are equal.
std::string FirstDifference(const RgbImage& a, const RgbImage& b);
