#pragma once

#include <QString>

// A city the weather service knows: the area id it expects ("CH101010100"), the
// name shown and the enclosing regions, separated by "/".
struct CityEntry {
    QString id;
    QString name;
    QString regionPath;

    bool operator==(const CityEntry &other) const
    {
        return id == other.id && name == other.name && regionPath == other.regionPath;
    }
};
