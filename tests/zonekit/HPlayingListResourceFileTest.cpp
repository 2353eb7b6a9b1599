/*
 * Saves and loads playing lists in the temp folder and compares the objects with the JSON on disk.
 * The list of items is the source: loading rebuilds the list of files from it, and SyncBaseData()
 * then carries that list into the separate data member of the base class. Small helpers write
 * hand-made JSON for input that Save() would not produce, and read back what Save() wrote.
 */
#include "TestEnvironment.h"

#include "resources/HPlayingListResourceFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Lumo;

namespace {

QString TempFile(const QString &name)
{
    return TestEnvironment::TempRoot() + "/" + name;
}

// A file that cannot be opened gives an empty object, so lookups on the result yield undefined
// values instead of crashing.
QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. The file is closed when the helper returns, so the data is on disk before Load()
// runs.
void WriteJson(const QString &path, const QJsonObject &json)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(json).toJson());
}

// Derives the fields from n so that items differ and a mixed-up order shows. For n = 2 this gives
// playDuration 2000, duration 4000, playMode 2, keepRatio 0 and opacity 20, and it is the only
// item marked as video.
HPlayingListResourceFileItem Item(int n)
{
    HPlayingListResourceFileItem item;
    item.file = QString("/res/item%1.lmpr").arg(n);
    item.id = QString("item-%1").arg(n);
    item.playDuration = 1000 * n;
    item.duration = 2000 * n;
    item.playMode = n % 3;
    item.keepRatio = n % 2;
    item.opacity = 10 * n;
    item.isVideo = n == 2;
    item.playTimes = n;
    item.fadeIn = 1;
    item.fadeInTime = 100 * n;
    item.fadeOut = 1;
    item.fadeOutTime = 200 * n;
    return item;
}

} // namespace

TEST(HPlayingListResourceFile, ThreeItemsSurviveRepeatedSaveAndLoad)
{
    HPlayingListResourceFile list;
    list.pluginType = "composite resource";
    for (int n = 1; n <= 3; ++n)
        list.data.fileItems.append(Item(n));
    const QString path = TempFile("list.lmpr");
    ASSERT_TRUE(list.Save(path));

    // Each cycle loads what the previous one saved, so a loss or duplication that builds up over
    // several saves would show by the third.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        HPlayingListResourceFile loaded;
        ASSERT_TRUE(loaded.Load(path));
        loaded.SyncBaseData();
        ASSERT_EQ(loaded.data.fileItems.size(), 3);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(loaded.data.fileItems[n - 1].SerializeToObj(), Item(n).SerializeToObj());
        }
        const QStringList files = {"/res/item1.lmpr", "/res/item2.lmpr", "/res/item3.lmpr"};
        EXPECT_EQ(loaded.data.files, files);
        // The derived class has a data member of its own that hides the one in the base class, so
        // the base copy must be named explicitly.
        EXPECT_EQ(loaded.IHResourceFile::data.files, files);
        ASSERT_TRUE(loaded.Save(path));
    }
    EXPECT_EQ(ReadJson(path).value("data").toObject().value("fileItems").toArray().size(), 3);
}

TEST(HPlayingListResourceFile, IsVideoReadsAnyNonZeroAndWritesOne)
{
    const QString path = TempFile("video-flag.lmpr");
    // The value 5 tests reading as "not zero"; after saving, the flag is normalised to 1, so the
    // original number is not kept.
    WriteJson(path, {{"data", QJsonObject({{"fileItems", QJsonArray({QJsonObject({{"file", "/a.lmpr"}, {"isVideo", 5}}),
                                                                      QJsonObject({{"isVideo", 0}})})}})}});
    HPlayingListResourceFile list;
    ASSERT_TRUE(list.Load(path));
    ASSERT_EQ(list.data.fileItems.size(), 2);
    EXPECT_TRUE(list.data.fileItems[0].isVideo);
    EXPECT_FALSE(list.data.fileItems[1].isVideo);

    ASSERT_TRUE(list.Save(path));
    const QJsonArray items = ReadJson(path).value("data").toObject().value("fileItems").toArray();
    EXPECT_EQ(items[0].toObject().value("isVideo"), QJsonValue(1));
    EXPECT_EQ(items[1].toObject().value("isVideo"), QJsonValue(0));
}

TEST(HPlayingListResourceFile, ItemsDecideFilesWhateverTheFileSays)
{
    struct Case { const char *name; QJsonObject data; int items; QStringList files; };
    // The third case keeps an item for the element 7, so positions in the array are preserved: two
    // elements give two items, the first with a null file name. In the last case the stored list
    // has two entries but the single item wins.
    const Case cases[] = {
        {"no fileItems", {{"files", QJsonArray({"/stale.lmpr"})}}, 0, {}},
        {"fileItems not an array", {{"fileItems", "nothing"}}, 0, {}},
        {"element not an object", {{"fileItems", QJsonArray({7, QJsonObject({{"file", "/b.lmpr"}})})}}, 2,
         {QString(), "/b.lmpr"}},
        {"stored files differ", {{"fileItems", QJsonArray({QJsonObject({{"file", "/c.lmpr"}})})},
                                 {"files", QJsonArray({"/c.lmpr", "/c.lmpr"})}}, 1, {"/c.lmpr"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TempFile("cases.lmpr");
        WriteJson(path, {{"data", c.data}});
        HPlayingListResourceFile list;
        // An item already present before loading must be gone afterwards, which shows that Load()
        // replaces the items instead of appending to them.
        list.data.fileItems.append(Item(9));
        ASSERT_TRUE(list.Load(path));
        EXPECT_EQ(list.data.fileItems.size(), c.items);
        EXPECT_EQ(list.data.files, c.files);
    }
}

TEST(HPlayingListResourceFile, DefaultItemForANonObjectElement)
{
    HPlayingListResourceFileDetailData detail;
    ASSERT_TRUE(detail.FromJsonObject({{"fileItems", QJsonArray({"x"})}}));
    ASSERT_EQ(detail.fileItems.size(), 1);
    EXPECT_EQ(detail.fileItems[0].SerializeToObj(), HPlayingListResourceFileItem().SerializeToObj());
}

TEST(HPlayingListResourceFile, CopiesCarryTheItems)
{
    HPlayingListResourceFile list;
    list.data.fileItems = {Item(1), Item(2)};
    const HPlayingListResourceFile copy(list);
    ASSERT_EQ(copy.data.fileItems.size(), 2);
    EXPECT_EQ(copy.data.fileItems[1].file, "/res/item2.lmpr");
    HPlayingListResourceFile assigned;
    assigned = list;
    EXPECT_EQ(assigned.data.fileItems.size(), 2);
    EXPECT_FALSE(assigned != list);

    // The conversion stores the whole list in the variant under its registered type name, and
    // value() must bring the items back with it.
    const QVariant asVariant = list;
    EXPECT_EQ(asVariant.userType(), QMetaType::type("HPlayingListResourceFile"));
    EXPECT_EQ(asVariant.value<HPlayingListResourceFile>().data.fileItems.size(), 2);
}
