#pragma once
// `grabora --diagnose`: what a bug report needs to know about this desktop, printed as plain
// "label: value" lines (one fact a line, labels fixed for scripts): the session, the capture
// backend and why, the portal's interfaces, how hotkeys, the clipboard and the tray will work, and
// every output. It opens no window and leaves the program's instance, tray and hotkeys alone.

// Prints the report to standard output; the exit status (0).
int RunDiagnosis(char* programName);
