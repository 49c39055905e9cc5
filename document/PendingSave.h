#pragma once
// The file an auto-save writes, known once its write has ended: whoever wants to know hands a
// callback to Then and is told when the write ends, or at once when it has; several are told in
// the order they were handed over. Copies share one state. For the GUI thread only: the write queue ends a save there.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PendingSave {
public:
    using Told = std::function<void(const std::optional<std::string>& written)>;

    PendingSave() = default;  // a save still running
    // A save that has ended: the file written, or nothing.
    static PendingSave Ended(std::optional<std::string> written);

    void End(std::optional<std::string> written);
    void Then(Told told);

private:
    struct State {
        bool ended = false;
        std::optional<std::string> written;
        std::vector<Told> told;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
