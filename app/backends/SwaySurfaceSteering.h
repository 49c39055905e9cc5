#pragma once
// Puts each overlay surface on its output on sway, which opens new windows on the focused output
// and honours a full-screen request's output only from a window it already shows: the output is
// focused through the IPC socket before the surface shows, and the compositor asked until it
// shows the surface there (for a bounded time).

#include "app/OverlaySurface.h"

class SwaySurfaceSteering : public OverlaySurfaceSteering {
public:
    void BeforeShowing(const QScreen& screen) override;
    void AfterShowing(const QScreen& screen) override;
};
