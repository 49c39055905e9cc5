#pragma once
// The commands that work on the processed picture. Without a picture they would do nothing (or
// print an empty page), so they are disabled instead.

// True for Save As, the print commands, copy, crop, adding a stamp or a caption, and pinning.
bool NeedsPicture(int id);
