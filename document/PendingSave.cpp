/*
 * Ending a save stores its result and then tells the waiting callbacks in order; Then calls a late
 * callback at once with the stored result.
 */
#include "document/PendingSave.h"

#include <utility>

PendingSave PendingSave::Ended(std::optional<std::string> written) {
    PendingSave save;
    save.End(std::move(written));
    return save;
}

void PendingSave::End(std::optional<std::string> written) {
    state_->ended = true;
    state_->written = std::move(written);
    for (const Told& told : std::exchange(state_->told, {})) told(state_->written);
}

void PendingSave::Then(Told told) {
    if (state_->ended) {
        told(state_->written);
    } else {
        state_->told.push_back(std::move(told));
    }
}
