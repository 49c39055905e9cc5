#pragma once
// Stands in for the settings panel in the left pane until the panel itself exists: an empty
// form with a caption that offers no control and claims no command.

#include "app/CommandRouting.h"

#include <QWidget>

#include <optional>

class CVistrelDoc;

class SettingsPanelPlaceholder : public QWidget, public CommandHandler {
    Q_OBJECT
public:
    SettingsPanelPlaceholder(CVistrelDoc& document, QWidget* parent);

    // The settings form's width in pixels; none while there is no form to measure.
    static std::optional<int> MeasureFormWidth() { return std::nullopt; }

    CommandState QueryCommand(int) const override { return CommandState::NotHandled; }
    void RunCommand(int) override {}
};
