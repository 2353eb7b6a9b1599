#pragma once

#include "LookSession.h"

#include <QApplication>

namespace LookProgramParts {
// Made first, so that the application exists before the session and outlives it.
struct Application {
    Application(int &argc, char **argv) : app(argc, argv) {}
    QApplication app;
};
} // namespace LookProgramParts

// How every look program starts: the application, its session and, unless it
// looks at something without it, the program's dark style. Use it as the session.
class LookProgram : private LookProgramParts::Application, public LookSession
{
public:
    enum Style { DarkStyle, PlainStyle };

    LookProgram(int &argc, char **argv, Style style = DarkStyle);

    // False when the dark style was asked for and its sheet is missing (said on stderr).
    bool Ready() const { return ready; }

private:
    bool ready = true;
};
