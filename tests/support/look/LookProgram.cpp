/*
 * Applies the style last, once application and session exist.
 */
#include "LookProgram.h"

LookProgram::LookProgram(int &argc, char **argv, Style style)
    : Application(argc, argv), LookSession(argc, argv), ready(style == PlainStyle || ApplyDarkStyle())
{
}
