/*
 * Reads the local city files into one flat list of entries. The formats table drives both methods:
 * Load walks it to open the files, and EntriesOfLine looks up the row for a file name, splits the
 * line and calls that row's entry function.
 */
#include "HCityLists.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtDebug>

const char HCityLists::ChinaCities[] = "resources/weather/china-city-list.txt";
const char HCityLists::ChinaScenic[] = "resources/weather/china-scenic-list.txt";
const char HCityLists::WorldTopCities[] = "resources/weather/world-top-city-list.txt";

namespace {

struct ListFormat {
    const char *file;
    QChar separator;
    int minimumFields;
    QList<CityEntry> (*entries)(const QStringList &fields);
};

// Gives two entries with one id, one for each of the two names, so a city can be found under
// either. With "CH" in field 3 and "101010100" in field 0 the id is "CH101010100".
QList<CityEntry> ChinaCityEntries(const QStringList &f)
{
    const QString id = f[3] + f[0];
    return {{id, f[1], f[4] + "/" + f[6]}, {id, f[2], f[5] + "/" + f[7]}};
}

QList<CityEntry> ChinaScenicEntries(const QStringList &f)
{
    return {{f[0], f[1], f[3] + "/" + f[2]}};
}

QList<CityEntry> WorldCityEntries(const QStringList &f)
{
    return {{f[0], f[5], f[3]}, {f[0], f[4], f[1] + "/" + f[2]}};
}

// The minimum must stay above the highest index the entry function reads, for example 7 for the
// Chinese cities, as the fields are read without another check.
const ListFormat formats[] = {
    {HCityLists::ChinaCities, ',', 10, &ChinaCityEntries},
    {HCityLists::ChinaScenic, '\t', 4, &ChinaScenicEntries},
    {HCityLists::WorldTopCities, '\t', 6, &WorldCityEntries},
};

} // namespace

QList<CityEntry> HCityLists::Load()
{
    QList<CityEntry> entries;
    for (const ListFormat &format : formats) {
        QFile file(format.file);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qDebug("city list \"%s\" could not be opened", format.file);
            continue;
        }
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        while (!stream.atEnd())
            entries += EntriesOfLine(format.file, stream.readLine());
    }
    return entries;
}

QList<CityEntry> HCityLists::EntriesOfLine(const QString &file, const QString &line)
{
    for (const ListFormat &format : formats) {
        if (file != format.file)
            continue;
        // Trimming also removes tabs at the end, so a tab-separated line with empty last fields
        // counts fewer fields.
        const QStringList fields = line.trimmed().split(format.separator);
        return fields.size() < format.minimumFields ? QList<CityEntry>() : format.entries(fields);
    }
    return {};
}
