#pragma once
// How a command finds its handler. Every command goes first to the panes that do not have the
// focus, then to the active pane, then to the frame, so a pane's commands work whichever pane
// the user is in. A command nobody claims is disabled and does nothing.

#include <vector>

enum class CommandState { NotHandled, Enabled, Disabled };

// Something on the routing chain: a pane or the frame.
class CommandHandler {
public:
    virtual ~CommandHandler() = default;
    // NotHandled when the command is not this handler's; otherwise whether it can run now.
    virtual CommandState QueryCommand(int id) const = 0;
    // Runs a command this handler reported as enabled.
    virtual void RunCommand(int id) = 0;
};

// The order in which a command is offered: every pane but the active one (in pane order), the
// active pane, then the frame. A null active pane or frame is left out.
std::vector<CommandHandler*> RoutingOrder(const std::vector<CommandHandler*>& panes, CommandHandler* activePane,
                                          CommandHandler* frame);

// The first handler in order that claims the command, or null.
CommandHandler* FindHandler(const std::vector<CommandHandler*>& order, int id);

// The state of the command along that order: its claimant's answer, or Disabled for none.
CommandState RoutedState(const std::vector<CommandHandler*>& order, int id);

// Runs the command on its claimant when that claimant has it enabled; false when it did not run.
bool RouteCommand(const std::vector<CommandHandler*>& order, int id);
