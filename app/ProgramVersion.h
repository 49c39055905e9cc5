#pragma once
// The program's version, as the build names it: --version and the about box show the same.

#include <QString>

QString ProgramVersion();
