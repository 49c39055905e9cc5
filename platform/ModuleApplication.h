#pragma once
// The application object the on-demand module's engines share: Qt's font and painting machinery
// needs one, and a command line tool has none. The first engine makes it (on the offscreen
// platform: there is no screen), the last one to go ends it, so the caption's text engine and the
// mark painter may come and go in any order. A program that already has its own (the tests')
// keeps it, and nothing is made.

#include <QGuiApplication>

#include <memory>

std::shared_ptr<QGuiApplication> SharedModuleApplication();
