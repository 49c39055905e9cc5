#pragma once
// The interfaces the compositor of WAYLAND_DISPLAY advertises, from a connection of our own that
// lives for one round trip: what a bug report needs to say which protocols the desktop offers.

#include <QStringList>

#include <optional>

// Nothing where no compositor answers.
std::optional<QStringList> WaylandGlobalInterfaces();
