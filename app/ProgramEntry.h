#pragma once
// The program lives in a module of its own (libgrabora-app.so), which the small `grabora`
// executable loads only when a start does more than hand its action to the running program: a
// hand-over then loads none of the toolkit's libraries. This is the module's one entry.

// Takes the process's whole command line, as main does, and returns its exit status.
using ProgramEntry = int (*)(int argc, char** argv);
inline constexpr const char* kProgramEntryName = "GraboraRunProgram";
