#pragma once
// The mark editor's tools: what each draws, the name the settings store keeps, its label and the
// single key that chooses it while the image view has the focus.

#include <QtGlobal>

#include <vector>

enum class MarkTool { Select, Arrow, Line, Rectangle, Ellipse, Pen, Highlighter, Text, Step, Redact, Pixelate };

struct MarkToolEntry {
    MarkTool tool;
    const char* storedName;
    const char* label;  // catalogue source
    char key;           // the letter, upper case
};

// Every tool in tool bar order.
const std::vector<MarkToolEntry>& MarkToolTable();
const MarkToolEntry& MarkToolEntryOf(MarkTool tool);

// The tool a letter chooses (either case), or nothing for another key.
const MarkToolEntry* MarkToolOfKey(int qtKey);
