#pragma once
// The shared test corpus's index.tsv, one row per file, for the sweeps that walk it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CorpusRow {
    std::string path;      // relative to the corpus folder
    std::string format;    // bmp, pcx, png, ...
    std::string expected;  // valid, invalid or questionable
    std::string dims;      // "WxH" for valid files
    std::string features;
    std::string bmpScope;  // BMP rows: "in", "refuse:RLE (code 7)" or another "refuse:..."
    std::string note;
};

std::vector<CorpusRow> ReadCorpusIndex(const std::string& corpusDir);

// "WxH" as numbers; nothing for any other text.
std::optional<std::pair<int, int>> ParseDims(const std::string& dims);
