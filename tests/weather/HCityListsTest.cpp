// The local city lists, read from fixture files in a working directory of the test's own.
#include "HCityLists.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

// gtest finds it beside CityEntry, in the global namespace.
void PrintTo(const CityEntry &entry, std::ostream *os)
{
    *os << "{" << entry.id.toStdString() << ", " << entry.name.toStdString() << ", "
        << entry.regionPath.toStdString() << "}";
}

namespace {

// A fresh working directory with the given city lists; the previous one comes back with the object.
class CityListFolder {
public:
    CityListFolder()
        : previous(QDir::currentPath())
        , folder(TestEnvironment::TempRoot() + "/cities-" + QUuid::createUuid().toString(QUuid::Id128))
    {
        QDir().mkpath(folder + "/resources/weather");
        QDir::setCurrent(folder);
    }
    ~CityListFolder() { QDir::setCurrent(previous); }

    void Write(const char *file, const QString &text)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

private:
    QString previous;
    QString folder;
};

} // namespace

TEST(HCityLists, EachFileGivesItsEntriesByItsOwnRule)
{
    CityListFolder folder;
    folder.Write(HCityLists::ChinaCities,
                 QString::fromUtf8("101010100,北京,Beijing,CH,北京市,Beijing,中国,China,39.9,116.4\n"
                                   "101020100,上海,Shanghai,CH,上海市,Shanghai,中国,China,31.2\n"
                                   "\n"));
    folder.Write(HCityLists::ChinaScenic, QString::fromUtf8("CH101010300\t八达岭\t延庆\t北京\n"
                                                            "CH101010400\t十三陵\t昌平\n"));
    folder.Write(HCityLists::WorldTopCities, "a\tb\tc\td\te\tf\n");
    const QList<CityEntry> want = {
        {"CH101010100", QString::fromUtf8("北京"), QString::fromUtf8("北京市/中国")},
        {"CH101010100", "Beijing", "Beijing/China"},
        {"CH101010300", QString::fromUtf8("八达岭"), QString::fromUtf8("北京/延庆")},
        {"a", "f", "d"},
        {"a", "e", "b/c"},
    };
    EXPECT_EQ(HCityLists::Load(), want) << "a line of 9 fields and a scenic line of 3 give nothing";
}

TEST(HCityLists, MissingFileAddsNothingAndSaysSoOnce)
{
    CityListFolder folder;
    folder.Write(HCityLists::WorldTopCities, "  US1\tNorth America\tUnited States\tUSA\tNew York\tNY  \r\n");
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) { lines << line; });
    const QList<CityEntry> loaded = HCityLists::Load();
    qInstallMessageHandler(previous);
    const QList<CityEntry> want = {{"US1", "NY", "USA"}, {"US1", "New York", "North America/United States"}};
    EXPECT_EQ(loaded, want);
    EXPECT_EQ(lines, QStringList({"city list \"resources/weather/china-city-list.txt\" could not be opened",
                                  "city list \"resources/weather/china-scenic-list.txt\" could not be opened"}));
}

TEST(HCityLists, ShippedListsLoadFromTheApplicationFolder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    const QList<CityEntry> shipped = HCityLists::Load();
    QDir::setCurrent(previous);
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(shipped[0].id, "CH101010100");
}
