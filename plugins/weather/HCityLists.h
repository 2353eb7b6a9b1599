#pragma once

#include "CityEntry.h"

#include <QList>
#include <QString>

// The local city lists beside the program, read relative to the working
// directory: the Chinese cities, the Chinese scenic spots and the world's top
// cities, each file by its own separator, minimum field count and entry rule.
class HCityLists
{
public:
    static const char ChinaCities[];
    static const char ChinaScenic[];
    static const char WorldTopCities[];

    // The entries of the three files, in file and line order; a file that
    // cannot be opened adds nothing and says so in one debug line.
    static QList<CityEntry> Load();
    // The entries one line of the named file gives; none for a short line.
    static QList<CityEntry> EntriesOfLine(const QString &file, const QString &line);
};
