#pragma once
// The program ends only once the files still queued for writing are on the disk: nothing a capture
// saved is lost to an Exit, a closed window or a signal.

class PictureWriteQueue;
class QStatusBar;

// Waits for every queued write, then tells their outcomes (a failed write's message among them).
// A wait longer than half a second says so in the status bar, which is kept painted meanwhile.
void FinishPendingWrites(PictureWriteQueue& queue, QStatusBar& statusBar);
