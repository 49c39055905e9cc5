#pragma once
// The text recogniser from its module (libgrabora-ocr.so, ToolModule.h), loaded on the first use
// by the program and grabora-cli alike, so neither loads the recognition library at start.

#include "ocr/TextRecognition.h"

#include <memory>
#include <string>

struct LoadedRecogniser {
    std::unique_ptr<TextRecogniser> recogniser;  // null when the module is missing or unusable
    std::string message;                         // then what went wrong, naming the module's file
};

// The module's file name as built.
const char* TextRecogniserModuleFile();

LoadedRecogniser LoadTextRecogniser(const char* fileName = TextRecogniserModuleFile());
