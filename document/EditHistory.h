#pragma once
// One undo/redo history for what the user does to one capture: crop, stamps, clearing them and the
// marks. Each step keeps the state as it was before and which parts of it the step changed; undoing
// it gives back those parts only, so undoing a stamp takes away that stamp and leaves a caption
// switched on since as it is. The pictures in a step share their bytes with the document's (copy
// on write), so a step costs almost nothing unless a crop replaced the capture, whose earlier
// picture the step then keeps alive.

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

// The parts of the state a step changes, combined with |.
enum EditedParts : unsigned {
    kEditsCapture = 1,
    kEditsStamps = 2,
    kEditsCaption = 4,
    kEditsMarks = 8,
    kEditsEverything = 15,
};

struct EditStep {
    unsigned parts = 0;
    EditState state;
};

class EditHistory {
public:
    // `before` is the state the step is about to change; whatever was undone is gone.
    void Record(unsigned parts, EditState before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The step to go back through, with `current` kept for Redo (or Undo); nothing when there is none.
    std::optional<EditStep> Undo(EditState current);
    std::optional<EditStep> Redo(EditState current);
    void Clear();

private:
    std::vector<EditStep> undo_;
    std::vector<EditStep> redo_;
};
