/*
 * Sends records through JSON and back using the common HQObjectBase interface. Records() pairs a
 * factory for a filled object with one for a default object; the round-trip test saves the first,
 * loads the file into the second and compares them. The remaining tests pin details that equality
 * alone would not explain: partial input, slot positions, defaults and the JSON form. The last one
 * puts an unusable number into default JSON and expects the defaults back with one logged warning.
 */
#include "HQPoint.h"
#include "HSysConfigInfo.h"
#include "HUpdateTextureHandle.h"
#include "HXMFLOAT4X4.h"
#include "SampleRecords.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Lumo;
using namespace CorelibTest;

namespace {

// One row of the round-trip table. The factories return the base type, so a single loop can handle
// unrelated record classes, and every call makes a new object.
struct Case
{
    const char *name;
    std::function<std::unique_ptr<HQObjectBase>()> filled;
    std::function<std::unique_ptr<HQObjectBase>()> empty;
};

// T cannot be deduced from a lambda passed as std::function, so callers name the record type
// explicitly. The fill function is captured by value because the returned factory outlives this
// call.
template <class T>
Case Make(const char *name, std::function<void(T &)> fill)
{
    return Case{name,
                [fill] {
                    auto record = std::make_unique<T>();
                    fill(*record);
                    return record;
                },
                [] { return std::make_unique<T>(); }};
}

// The table is built once, on the first call. The fill functions run later, each time a row's
// filled() is called.
const std::vector<Case> &Records()
{
    static const std::vector<Case> cases = {
        Make<HQPoint>("point", [](HQPoint &p) { p = HQPoint(-3, 7); }),
        Make<HXMFLOAT4X4>("corners", [](HXMFLOAT4X4 &m) { m.matrix = Corners(); }),
        Make<HUpdateTextureHandle>("texture handles",
                                   [](HUpdateTextureHandle &h) {
                                       h.format = 87;
                                       h.flag = 0xA5;
                                       // Handles are only numbers here and are never opened. This
                                       // one needs more than 32 bits, so a value cut to 32 bits
                                       // would fail the comparison. Slots 0 and 3 are set with a
                                       // gap between them, so positions count too.
                                       h.handles[0] = reinterpret_cast<HANDLE>(quintptr(0x7f00deadbeefULL));
                                       h.handles[3] = reinterpret_cast<HANDLE>(quintptr(42));
                                   }),
        Make<HSysConfigInfo>("system settings",
                             [](HSysConfigInfo &s) {
                                 // Values are picked away from the defaults, for example 0 against
                                 // 1 here and a frame rate of 60 against 20, so a field lost on
                                 // the way shows up.
                                 s.fadeEnabled = 0;
                                 s.fadeTime = 1.5f;
                                 s.promptForDeletion = false;
                                 s.frameRate = 60;
                                 s.frameRateUnset = true;
                                 s.savedVolume = -1;
                                 s.displayMode = HSysConfigInfo::ExtendDisplays;
                                 s.playMode = HSysConfigInfo::ShufflePlay;
                                 s.hardwareDecoding = true;
                             }),
        Make<HProjectBaseInfo>("project base info",
                               [](HProjectBaseInfo &b) {
                                   b.SetId("id-1");
                                   b.SetName("Shop window");
                                   b.SetInUsePlanId("p-2");
                                   b.SetInUsePlanName("Evening");
                                   b.SetUpdateTimeStr("2026-12-13 14:00:00");
                               }),
        Make<HPlanList>("plan entry",
                        [](HPlanList &p) {
                            p.SetName("Evening");
                            p.SetThumbnail("/p/2.lmp.png");
                        }),
        Make<HPlanTimingSettingItem>("timed switch", [](HPlanTimingSettingItem &t) { t = Timing(); }),
        Make<HResourceTag>("resource tag", [](HResourceTag &t) { t.name = "news"; }),
        Make<HSimulativeSubScreen>("sub-screen", [](HSimulativeSubScreen &s) { s = SubScreen(); }),
        Make<HSimulativeScreen>("screen with sub-screens", [](HSimulativeScreen &s) { s = Screen(); }),
        Make<HSimulativeArea>("simulated area", [](HSimulativeArea &a) { a = Area(); }),
        Make<HD3DProject>("project", FillProject),
    };
    return cases;
}

} // namespace

TEST(Records, SaveThenLoadGivesEqualRecord)
{
    // The folder has to exist before the loop saves its first record.
    ASSERT_TRUE(QDir().mkpath(QDir(TestEnvironment::TempRoot()).filePath("records")));
    for (const Case &c : Records()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HQObjectBase> saved = c.filled();
        const QString path = QDir(TestEnvironment::TempRoot()).filePath(QString("records/%1.json").arg(c.name));
        ASSERT_TRUE(saved->Save(path));
        const std::unique_ptr<HQObjectBase> loaded = c.empty();
        // Without this check, a field missing from the JSON could go unnoticed: a filled record
        // equal to the defaults would pass even if nothing were loaded.
        EXPECT_TRUE(*loaded != *saved) << "the case must differ from the defaults";
        ASSERT_TRUE(loaded->Load(path));
        EXPECT_TRUE(*loaded == *saved) << saved->Serialize().toStdString() << "\n" << loaded->Serialize().toStdString();
    }
}

TEST(Records, CornersKeepEveryNumber)
{
    HXMFLOAT4X4 read;
    ASSERT_TRUE(read.FromJson(HXMFLOAT4X4(Corners()).Serialize()));
    // Compared without tolerance: the text form must keep enough digits to restore each float
    // exactly.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(read.matrix(row, column), Corners()(row, column)) << row << "," << column;
}

TEST(Records, CornersReadOnlyThePresentNumbers)
{
    HXMFLOAT4X4 read(Corners());
    // Starts from filled corners, so what the JSON omits must keep its old value. Only x of row 1
    // changes to 500, while its y stays 20. "bottomLeft" is a string rather than an object and is
    // ignored, leaving 10.
    ASSERT_TRUE(read.FromJson(R"({"topRight": {"x": 500}, "bottomLeft": "junk"})"));
    EXPECT_EQ(read.matrix(1, 0), 500.0f);
    EXPECT_EQ(read.matrix(1, 1), 20.0f);
    EXPECT_EQ(read.matrix(3, 0), 10.0f);
}

TEST(Records, TextureHandlesKeepTheirSlots)
{
    HUpdateTextureHandle sent;
    sent.flag = 0xFF;
    sent.handles[1] = reinterpret_cast<HANDLE>(quintptr(0x1234));
    HUpdateTextureHandle read;
    ASSERT_TRUE(read.FromJson(sent.Serialize()));
    EXPECT_EQ(read.flag, 0xFF);
    // The empty slot before the used one must come back as null; a list that skipped empty handles
    // would move slot 1 to slot 0.
    EXPECT_EQ(read.handles[0], nullptr);
    EXPECT_EQ(read.handles[1], sent.handles[1]);
}

TEST(Records, SettingsDefaults)
{
    const HSysConfigInfo settings;
    EXPECT_EQ(settings.frameRate, 20u);
    EXPECT_EQ(settings.fadeEnabled, 1);
    EXPECT_TRUE(settings.promptForDeletion);
    EXPECT_FALSE(settings.FreeRun());
    EXPECT_EQ(settings.displayMode, HSysConfigInfo::CloneDisplays);
    // A JSON true differs from the number 1, so this fixes the stored type as well as the value.
    EXPECT_EQ(settings.SerializeToObj().value("promptForDeletion"), QJsonValue(true));
}

TEST(Records, PointJsonIsXAndY)
{
    const HQPoint point(QPoint(4, 5));
    // Comparing the whole object also rules out extra keys.
    EXPECT_EQ(point.SerializeToObj(), QJsonObject({{"x", 4}, {"y", 5}}));
}

TEST(Records, NumbersAFieldCannotHoldCountAsAbsentWithOneWarning)
{
    // One number that its field cannot hold. The path has one key, or two for a nested object, and
    // loggedKey is the name expected in the warning: dotted for a nested number, the list's own
    // key for a list element.
    struct Refusal
    {
        const char *name;
        std::function<std::unique_ptr<HQObjectBase>()> empty;
        QStringList path; // keys down to the number
        QJsonValue value;
        const char *loggedKey;
    };
    const auto settings = [] { return std::make_unique<HSysConfigInfo>(); };
    const auto corners = [] { return std::make_unique<HXMFLOAT4X4>(); };
    const auto area = [] { return std::make_unique<HSimulativeArea>(); };
    const auto subScreen = [] { return std::make_unique<HSimulativeSubScreen>(); };
    // 1e39 is a valid double but exceeds the float limit of about 3.4e38, and 3e9 exceeds the int
    // limit of 2147483647. A bad element spoils its whole list: the 10 beside 3e9 must not be
    // taken over either.
    const Refusal cases[] = {
        {"float past its range", settings, {"fadeTime"}, 1e39, "fadeTime"},
        {"negative float past its range", settings, {"fadeTime"}, -1e39, "fadeTime"},
        {"int past its range", settings, {"fadeEnabled"}, 1e39, "fadeEnabled"},
        {"unsigned below zero", settings, {"frameRate"}, -3.0, "frameRate"},
        {"corner", corners, {"bottomRight", "y"}, 1e39, "bottomRight.y"},
        {"colour in a list", area, {"lineColor"}, QJsonArray{1, 1e39, 1, 1}, "lineColor"},
        {"rectangle in a list", subScreen, {"pixelRect"}, QJsonArray{0, 0, 3e9, 10}, "pixelRect"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HQObjectBase> defaults = c.empty();
        // Starting from complete default JSON leaves the inserted number as the only difference,
        // so any change or warning comes from it.
        QJsonObject json = defaults->SerializeToObj();
        if (c.path.size() == 2) {
            // toObject returns a copy, so the changed inner object has to be inserted again to
            // take effect.
            QJsonObject inner = json.value(c.path[0]).toObject();
            inner.insert(c.path[1], c.value);
            json.insert(c.path[0], inner);
        } else {
            json.insert(c.path[0], c.value);
        }
        const QString path = QDir(TestEnvironment::TempRoot()).filePath(QString("refused/%1.json").arg(c.name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(json).toJson());
        // Closing flushes the buffered text; Load opens the file by its path and could otherwise
        // find it incomplete.
        file.close();

        const std::unique_ptr<HQObjectBase> loaded = c.empty();
        ASSERT_TRUE(loaded->Load(path));
        EXPECT_TRUE(*loaded == *defaults) << loaded->Serialize().toStdString();
        // The path holds the row's name, so rows that refuse the same key, such as the two for
        // "fadeTime", are counted apart in the shared log.
        const QString warning = QString("\"%1\" in %2:").arg(c.loggedKey, path);
        EXPECT_EQ(TestEnvironment::ModuleLog("Corelib").count(warning), 1) << warning.toStdString();
    }
}
