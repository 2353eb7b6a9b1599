/*
 * Checks that a program survives its JSON form: scale, screenshot path and area list go out
 * through Save or Serialize and come back through Load or FromJson. Some tests build a program in
 * memory, write it to a path from TempFile and then look at it through a second HD3DProgram or, as
 * raw JSON, through WrittenObject. Others feed in partial, damaged or overflowing input and check
 * what the program keeps. Files stay on disk between the steps, so the tests use different file
 * names.
 */
#include "HD3DProgram.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using Lumo::HArea;
using Lumo::HD3DProgram;

namespace {

// Alignment 7 and scaleVertices false differ from the 5 and true that absent keys read as, so a
// key lost in a round trip shows up as a changed value. Each matrix row is one corner, clockwise
// from the top left, which makes the area 100 wide and 50 high with its top at y 10.
HArea SampleArea(const QString &name, float left)
{
    HArea area;
    area.relateUuid = "{relate-" + name + "}";
    area.uniqUuid = "{uniq-" + name + "}";
    area.aliasName = name;
    area.lmprFile = "/resources/" + name + ".lmpr";
    area.vertex = Lumo::HXMFLOAT4X4(
        DirectX::XMFLOAT4X4(left, 10, 0, 1, left + 100, 10, 0, 1, left + 100, 60, 0, 1, left, 60, 0, 1));
    area.jsonData = R"({"speed":3})";
    area.areaAttribute = R"({"alpha":0.5})";
    area.disableStretch = true;
    area.alignment = 7;
    area.scaleVertices = false;
    area.dazzle = 2;
    return area;
}

// Makes the folder but not the file, so a test can still ask for a path where nothing exists. An
// empty name gives the folder itself.
QString TempFile(const QString &name)
{
    // Saves make no folder outside the program's own.
    QDir().mkpath(TestEnvironment::TempRoot() + "/programs");
    return TestEnvironment::TempRoot() + "/programs/" + name;
}

// Parses with Qt alone, so checks on the written keys do not depend on the loader under test. A
// file that cannot be opened or parsed gives an empty object, which is why the callers assert the
// save first.
QJsonObject WrittenObject(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

TEST(HD3DProgram, SavedAndLoadedAgainIsEqual)
{
    HD3DProgram program;
    program.SetScale(0.5f);
    program.SetScreenshotFile("/plans/one.png");
    program.SetAreas({SampleArea("first", 0), SampleArea("second", 300), SampleArea("third", 600)});
    const QString path = TempFile("roundtrip.lmp");
    ASSERT_TRUE(program.Save(path));

    HD3DProgram loaded;
    ASSERT_TRUE(loaded.Load(path));
    // Equality covers the program as a whole; the checks on single values after it would still
    // catch a field that the comparison overlooked.
    EXPECT_EQ(loaded, program);
    EXPECT_FLOAT_EQ(loaded.GetScale(), 0.5f);
    EXPECT_EQ(loaded.GetScreenshotFile(), "/plans/one.png");
    const QList<HArea> areas = loaded.GetAreas();
    ASSERT_EQ(areas.size(), 3);
    EXPECT_EQ(areas[0].aliasName, "first");
    EXPECT_EQ(areas[1].aliasName, "second");
    EXPECT_EQ(areas[2].aliasName, "third");
    EXPECT_EQ(areas[1], program.GetAreas()[1]);
    // Row 2 is the bottom right corner, so its x is the second area's left edge plus the width:
    // 300 + 100 = 400.
    EXPECT_FLOAT_EQ(areas[1].vertex.matrix(2, 0), 400.0f);
    EXPECT_EQ(areas[1].alignment, 7);
    EXPECT_FALSE(areas[1].scaleVertices);
    EXPECT_TRUE(areas[1].disableStretch);
    EXPECT_EQ(areas[1].dazzle, 2);
}

TEST(HD3DProgram, AbsentAreaKeysReadAsTheirDefaults)
{
    struct Case {
        const char *name;
        const char *area;
        bool scaleVertices;
        int alignment;
    };
    // Each absent key falls back by itself: the last row gives alignment 9 and still reads
    // scaleVertices as true.
    const Case cases[] = {
        {"both absent", R"({"lmprFile":"a.lmpr"})", true, 5},
        {"both given", R"({"lmprFile":"a.lmpr","scaleVertices":false,"alignment":3})", false, 3},
        {"only alignment", R"({"alignment":9})", true, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HD3DProgram program;
        ASSERT_TRUE(program.FromJson(QString(R"({"scale":1,"areas":[%1]})").arg(c.area)));
        ASSERT_EQ(program.GetAreas().size(), 1);
        EXPECT_EQ(program.GetAreas()[0].scaleVertices, c.scaleVertices);
        EXPECT_EQ(program.GetAreas()[0].alignment, c.alignment);
    }
}

TEST(HD3DProgram, AnEmptyProgramHasAnEmptyAreaArrayAndNoScreenshotKey)
{
    const QString path = TempFile("empty.lmp");
    ASSERT_TRUE(HD3DProgram().Save(path));
    const QJsonObject json = WrittenObject(path);
    EXPECT_TRUE(json.value("areas").isArray());
    EXPECT_TRUE(json.value("areas").toArray().isEmpty());
    EXPECT_FALSE(json.contains("screenshotFile"));
    EXPECT_DOUBLE_EQ(json.value("scale").toDouble(), 1.0);

    HD3DProgram loaded;
    // The area put in beforehand proves that a load replaces the list; appending would leave one
    // area instead of none.
    loaded.SetAreas({SampleArea("stale", 0)});
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_TRUE(loaded.GetAreas().isEmpty());
}

TEST(HD3DProgram, AreaObjectsUseThePropertyNames)
{
    HD3DProgram program;
    program.SetAreas({SampleArea("named", 0)});
    // Looks at the object in memory, with no file involved. These key names are the file format,
    // so renaming one would leave older files reading as defaults.
    const QJsonObject area = program.SerializeToObj().value("areas").toArray().at(0).toObject();
    for (const char *key : {"relateUuid", "uniqUuid", "aliasName", "lmprFile", "vertex", "jsonData", "areaAttribute",
                            "disableStretch", "alignment", "scaleVertices", "dazzle"})
        EXPECT_TRUE(area.contains(key)) << key;
    EXPECT_TRUE(area.value("vertex").isObject());
    EXPECT_TRUE(area.value("scaleVertices").isBool());
}

TEST(HD3DProgram, ADefaultAreaIsWrittenWithEveryKeyItsStringsEmpty)
{
    HD3DProgram program;
    program.SetAreas({HArea()});
    const QString path = TempFile("default-area.lmp");
    ASSERT_TRUE(program.Save(path));
    const QJsonObject area = WrittenObject(path).value("areas").toArray().at(0).toObject();
    // The isString check is needed beside the comparison, because toString also gives an empty
    // string for a key that is missing or null.
    for (const char *key : {"relateUuid", "uniqUuid", "aliasName", "lmprFile", "jsonData", "areaAttribute"}) {
        EXPECT_TRUE(area.value(key).isString()) << key;
        EXPECT_EQ(area.value(key).toString(), "") << key;
    }
    for (const char *key : {"vertex", "disableStretch", "alignment", "scaleVertices", "dazzle"})
        EXPECT_TRUE(area.contains(key)) << key;
}

TEST(HD3DProgram, UnreadableOrUnwritableFiles)
{
    HD3DProgram program;
    program.SetScale(2.0f);
    EXPECT_FALSE(program.Load(TempFile("missing.lmp")));
    // A failed load must leave the program as it was. Scale 2 is used because a fresh program has
    // 1, so a silent reset would be noticed.
    EXPECT_FLOAT_EQ(program.GetScale(), 2.0f);

    const QString notAProgram = TempFile("garbage.lmp");
    QDir().mkpath(TempFile(""));
    QFile garbage(notAProgram);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not json");
    garbage.close();
    EXPECT_FALSE(program.Load(notAProgram)) << "a file that is no program is no program read";
    EXPECT_FLOAT_EQ(program.GetScale(), 2.0f);

    // A folder stands where the file would go.
    const QString blocked = TempFile("blocked.lmp");
    // A directory under the file's own name makes opening it for writing fail, with no change of
    // permissions needed.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(program.Save(blocked));
}

// Only content that is no program is in the way of a save, and it is moved, not lost.
TEST(HD3DProgram, OnlyAFileThatHoldsNoProgramIsMovedAsideUnchanged)
{
    QDir().mkpath(TempFile(""));
    HD3DProgram program;
    program.SetAreas({SampleArea("kept", 0)});
    struct Case {
        const char *name;
        QByteArray content; // empty: no file
        bool movedAside;
    };
    // What decides is whether the content parses as a JSON object: one with foreign keys stays,
    // while an array, plain text or a program cut after 40 bytes is moved.
    const Case cases[] = {
        {"no file", QByteArray(), false},
        {"a program", program.Serialize().toUtf8(), false},
        {"an object with other keys", R"({"id":"plan"})", false},
        {"cut short", program.Serialize().toUtf8().left(40), true},
        {"text", "not json", true},
        {"an array", "[]", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TempFile(QString("aside-%1.lmp").arg(c.name).replace(' ', '-'));
        // The file object ends with this block, which closes and flushes it before the call below
        // looks at the path.
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.content) == c.content.size());
        }
        // Starts with a leftover value so that the call has to clear it when nothing is moved.
        QString keptAs = "stale";
        // Having nothing to move counts as success too, even when there is no file at all.
        EXPECT_TRUE(HD3DProgram::MoveUnreadableAside(path, &keptAs));
        EXPECT_EQ(keptAs, c.movedAside ? path + ".unreadable" : QString());
        EXPECT_EQ(QFile::exists(path), !c.content.isEmpty() && !c.movedAside);
        // Opens whichever path should hold the content now, so one comparison covers both the
        // moved and the untouched files.
        QFile kept(c.movedAside ? keptAs : path);
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.content);
        }
    }
}

TEST(HD3DProgram, NumbersPastAFloatKeepTheirDefaultsAndAreLogged)
{
    const QString path = TempFile("overflowing.lmp");
    QDir().mkpath(TempFile(""));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The largest float is about 3.4e38, so 1e39 is valid as a JSON double but does not fit. The y
    // values beside it do fit and must survive, which shows that the fallback works per number and
    // not per corner.
    file.write(R"({"scale": 1e39, "areas": [{"lmprFile": "a.lmpr",
                   "vertex": {"topLeft": {"x": 1e39, "y": 10}, "topRight": {"x": -1e39, "y": 10}}}]})");
    file.close();

    HD3DProgram program;
    ASSERT_TRUE(program.Load(path));
    EXPECT_EQ(program.GetScale(), 1.0f);
    ASSERT_EQ(program.GetAreas().size(), 1);
    const DirectX::XMFLOAT4X4 corners = program.GetAreas()[0].vertex.matrix;
    EXPECT_EQ(corners(0, 0), HArea().vertex.matrix(0, 0));
    EXPECT_EQ(corners(0, 1), 10.0f);
    EXPECT_EQ(corners(1, 0), HArea().vertex.matrix(1, 0));
    // The log is taken before the second load below, so the counts cover the first load only. Each
    // bad number must be named once, by its dotted key and the file's path.
    const QString log = TestEnvironment::ModuleLog("Corelib");
    for (const char *key : {"scale", "topLeft.x", "topRight.x"}) {
        const QString warning = QString("\"%1\" in %2:").arg(key, path);
        EXPECT_EQ(log.count(warning), 1) << warning.toStdString();
    }

    // Saved and read again, the defaults stay; nothing turned into null on the way.
    ASSERT_TRUE(program.Save(path));
    // Qt writes an infinite number as null, so an overflow kept as infinity would not come back
    // equal here.
    HD3DProgram reloaded;
    ASSERT_TRUE(reloaded.Load(path));
    EXPECT_EQ(reloaded, program);
}
