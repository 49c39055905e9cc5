/*
 * Keeps two stacks of steps; undoing or redoing pops one stack and pushes the caller's current
 * state onto the other.
 */
#include "document/EditHistory.h"

#include <utility>

namespace {

std::optional<EditStep> Step(std::vector<EditStep>& from, std::vector<EditStep>& to, EditState current) {
    if (from.empty()) return std::nullopt;
    EditStep step = std::move(from.back());
    from.pop_back();
    // The pushed step keeps the popped step's parts, so redo after undo restores exactly what the
    // undo replaced.
    to.push_back({step.parts, std::move(current)});
    return step;
}

}  // namespace

void EditHistory::Record(unsigned parts, EditState before) {
    undo_.push_back({parts, std::move(before)});
    redo_.clear();
}

std::optional<EditStep> EditHistory::Undo(EditState current) {
    return Step(undo_, redo_, std::move(current));
}

std::optional<EditStep> EditHistory::Redo(EditState current) {
    return Step(redo_, undo_, std::move(current));
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
