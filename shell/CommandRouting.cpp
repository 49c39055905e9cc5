/*
 * Builds a handler chain and asks along it. The three lookups walk an order from RoutingOrder
 * front to back and stop at the first handler that claims the id.
 */
#include "shell/CommandRouting.h"

std::vector<CommandHandler*> RoutingOrder(const std::vector<CommandHandler*>& panes, CommandHandler* activePane,
                                          CommandHandler* frame) {
    std::vector<CommandHandler*> order;
    for (CommandHandler* pane : panes) {
        // Comparison is by pointer, so every entry equal to the active pane is dropped here, and
        // the active pane is added once below.
        if (pane != activePane) order.push_back(pane);
    }
    if (activePane) order.push_back(activePane);
    if (frame) order.push_back(frame);
    return order;
}

CommandHandler* FindHandler(const std::vector<CommandHandler*>& order, int id) {
    for (CommandHandler* handler : order) {
        if (handler->QueryCommand(id) != CommandState::NotHandled) return handler;
    }
    return nullptr;
}

CommandState RoutedState(const std::vector<CommandHandler*>& order, int id) {
    const CommandHandler* handler = FindHandler(order, id);
    return handler ? handler->QueryCommand(id) : CommandState::Disabled;
}

bool RouteCommand(const std::vector<CommandHandler*>& order, int id) {
    CommandHandler* handler = FindHandler(order, id);
    // A claimant that answers Disabled ends the search, so the command does not fall through to
    // later handlers.
    if (!handler || handler->QueryCommand(id) != CommandState::Enabled) return false;
    handler->RunCommand(id);
    return true;
}
