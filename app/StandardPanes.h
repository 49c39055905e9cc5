#pragma once
// The two panes of the main window: the settings panel on the left, the image view on the
// right. The frame builds them through a factory so tests can put recording panes in.

#include "shell/CommandRouting.h"

#include <functional>
#include <optional>

class CVistrelDoc;
class QWidget;

struct FramePane {
    QWidget* widget = nullptr;
    CommandHandler* handler = nullptr;
};

struct FramePanes {
    FramePane settings;
    FramePane image;
    // The settings form's own width in pixels, none when it could not be measured.
    std::optional<int> settingsFormWidth;
};

using PaneFactory = std::function<FramePanes(CVistrelDoc& document, QWidget* parent)>;

FramePanes CreateStandardPanes(CVistrelDoc& document, QWidget* parent);
