#pragma once
// Lets the event loop run for a while, excluding user input, the way it runs when it waits: the
// Wayland platform sends its queued requests only when the loop is about to wait, which
// QCoreApplication::processEvents never does.

void WaitForEvents(int milliseconds);
