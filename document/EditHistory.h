#pragma once
// One undo/redo history for everything the user does to one capture: crop, stamps, the caption
// and the marks. Each step keeps the whole edited state as it was before; the pictures in it share
// their bytes with the document's (copy on write), so a step costs almost nothing unless a crop
// replaced the capture, whose earlier picture the step then keeps alive.

#include "markup/MarkupItems.h"
#include "picture/RgbImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A stamp as placed: its centre in processed-picture pixels and the path of its .bmp entry.
struct StampPlacement {
    int32_t x = 0;
    int32_t y = 0;
    std::string path;
};

inline bool operator==(const StampPlacement& a, const StampPlacement& b) {
    return a.x == b.x && a.y == b.y && a.path == b.path;
}

struct EditState {
    std::optional<RgbImage> raw;
    std::vector<StampPlacement> stamps;
    int32_t captionOn = 0;
    std::string captionText;
    Markup marks;
};

class EditHistory {
public:
    // `before` is the state the step is about to change; whatever was undone is gone.
    void Record(EditState before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The state to go back to, with `current` kept for Redo; nothing when there is none.
    std::optional<EditState> Undo(EditState current);
    std::optional<EditState> Redo(EditState current);
    void Clear();

private:
    std::vector<EditState> undo_;
    std::vector<EditState> redo_;
};
