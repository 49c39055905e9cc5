/*
 * Reads the corpus's tab-separated index into rows and turns "WxH" text into a width and height
 * pair.
 */
#include "CorpusIndex.h"

#include <fstream>
#include <sstream>

std::vector<CorpusRow> ReadCorpusIndex(const std::string& corpusDir) {
    std::vector<CorpusRow> rows;
    std::ifstream in(corpusDir + "/index.tsv");
    std::string line;
    // A missing file fails here too, leaving no rows.
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        // Short lines get empty fields and extra fields are dropped, so every row has seven.
        fields.resize(7);
        rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]});
    }
    return rows;
}

std::optional<std::pair<int, int>> ParseDims(const std::string& dims) {
    int width = 0, height = 0;
    char separator = 0;
    std::istringstream text(dims);
    // For "640x480" this reads 640, 'x', 480; "640" or "640,480" fail, though text after the
    // height is ignored.
    if (!(text >> width >> separator >> height) || separator != 'x') return std::nullopt;
    return std::pair{width, height};
}
