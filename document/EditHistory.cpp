#include "document/EditHistory.h"

#include <utility>

namespace {

std::optional<EditState> Step(std::vector<EditState>& from, std::vector<EditState>& to, EditState current) {
    if (from.empty()) return std::nullopt;
    EditState state = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(current));
    return state;
}

}  // namespace

void EditHistory::Record(EditState before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<EditState> EditHistory::Undo(EditState current) {
    return Step(undo_, redo_, std::move(current));
}

std::optional<EditState> EditHistory::Redo(EditState current) {
    return Step(redo_, undo_, std::move(current));
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
