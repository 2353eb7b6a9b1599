#pragma once

#include <QString>

// Where the main program keeps its own files.
class AppPaths
{
public:
    // "<configuration folder>/configer/config.ini": read at start and written by
    // the language menu, so a chosen language is found at the next start.
    static QString ConfigIniPath();
};
