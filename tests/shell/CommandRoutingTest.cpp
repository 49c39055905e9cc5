/*
 * Checks how a command is passed among the panes and the frame: RoutingOrder lists the inactive
 * panes, then the active pane, then the frame, and RouteCommand and RoutedState walk that list
 * asking each handler for the command's state. The first handler that claims the command decides:
 * an enabled claim runs the command there, while a disabled claim or no claim at all leaves it
 * disabled and unrun.
 */
#include "shell/CommandRouting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Claims the commands given with their states and records what it ran.
class RecordingHandler : public CommandHandler {
public:
    // QueryCommand answers from the fixed claims map, with ids not in it reported as NotHandled,
    // and RunCommand only appends the id to ran, so tests can see which handler ran what.
    explicit RecordingHandler(std::map<int, CommandState> claims) : claims_(std::move(claims)) {}
    CommandState QueryCommand(int id) const override {
        const auto found = claims_.find(id);
        return found == claims_.end() ? CommandState::NotHandled : found->second;
    }
    void RunCommand(int id) override { ran.push_back(id); }
    std::vector<int> ran;

private:
    std::map<int, CommandState> claims_;
};

TEST(CommandRouting, InactivePanesComeFirstThenTheActiveOneThenTheFrame) {
    RecordingHandler left({}), right({}), frame({});
    EXPECT_EQ(RoutingOrder({&left, &right}, &left, &frame), (std::vector<CommandHandler*>{&right, &left, &frame}));
    EXPECT_EQ(RoutingOrder({&left, &right}, &right, &frame), (std::vector<CommandHandler*>{&left, &right, &frame}));
    // With no active pane and no frame, the panes keep their given order and no null entry is
    // added to the list.
    EXPECT_EQ(RoutingOrder({&left, &right}, nullptr, nullptr), (std::vector<CommandHandler*>{&left, &right}));
}

TEST(CommandRouting, ACommandReachesThePaneThatClaimsItWhicheverIsActive) {
    RecordingHandler settings({{1022, CommandState::Enabled}});
    RecordingHandler image({{32771, CommandState::Enabled}});
    RecordingHandler frame({{32780, CommandState::Enabled}});
    // Each pane takes a turn as the active one; every command must still reach its single
    // claimant, so each ran list ends up holding its id twice.
    for (CommandHandler* active : {static_cast<CommandHandler*>(&settings), static_cast<CommandHandler*>(&image)}) {
        const auto order = RoutingOrder({&settings, &image}, active, &frame);
        EXPECT_TRUE(RouteCommand(order, 32771));
        EXPECT_TRUE(RouteCommand(order, 1022));
        EXPECT_TRUE(RouteCommand(order, 32780));
    }
    EXPECT_EQ(image.ran, (std::vector<int>{32771, 32771}));
    EXPECT_EQ(settings.ran, (std::vector<int>{1022, 1022}));
    EXPECT_EQ(frame.ran, (std::vector<int>{32780, 32780}));
}

TEST(CommandRouting, WhenBothPanesClaimACommandTheInactiveOneGetsIt) {
    RecordingHandler left({{57634, CommandState::Enabled}}), right({{57634, CommandState::Enabled}});
    // With left active, right comes first in the order and runs the command; the second call swaps
    // the roles.
    RouteCommand(RoutingOrder({&left, &right}, &left, nullptr), 57634);
    EXPECT_EQ(right.ran, std::vector<int>{57634});
    RouteCommand(RoutingOrder({&left, &right}, &right, nullptr), 57634);
    EXPECT_EQ(left.ran, std::vector<int>{57634});
}

TEST(CommandRouting, UnclaimedOrDisabledCommandsAreDisabledAndDoNotRun) {
    RecordingHandler pane({{32783, CommandState::Disabled}});
    RecordingHandler frame({{32783, CommandState::Enabled}});
    const auto order = RoutingOrder({&pane}, &pane, &frame);
    // The first claimant decides, even when a later one would run the command.
    EXPECT_EQ(RoutedState(order, 32783), CommandState::Disabled);
    EXPECT_FALSE(RouteCommand(order, 32783));
    EXPECT_EQ(RoutedState(order, 57635), CommandState::Disabled);
    EXPECT_FALSE(RouteCommand(order, 57635));
    EXPECT_TRUE(pane.ran.empty());
    EXPECT_TRUE(frame.ran.empty());
}

}  // namespace
