/*
 * Checks how resource records are built, copied, turned into JSON and read back from files, both
 * for the plain record and for the kinds derived from it. A kind has two details in one object:
 * its own data and the hidden data of the base class, with Data() pointing at the first. Load
 * fills the kind's detail, and SyncBaseData must follow before the base detail can be relied on.
 * Most checks that span the kinds run over one table and walk the properties through the Qt
 * meta-object, so a newly declared property is covered without a new test.
 */
#include "TestEnvironment.h"

#include "resources/HAnalogClockResourceFile.h"
#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"
#include "resources/HImageResourceFile.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/HTextResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "resources/HWeatherResourceFile.h"
#include "resources/HWebsiteResourceFile.h"
#include "resources/HWpsResourceFile.h"
#include "resources/IHResourceFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Lumo;

namespace {

QString TempFile(const QString &name)
{
    return TestEnvironment::TempRoot() + "/" + name;
}

// ASSERT_TRUE returns from this helper alone, so after a failed open the calling test still
// carries on, with the failure recorded.
void WriteJson(const QString &path, const QJsonObject &json)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(json).toJson());
}

// A value of the property's type that differs from current.
QVariant OtherValue(const QVariant &current)
{
    // The fractions added below are exact in binary, so a trip through a JSON number does not
    // change them by rounding. A type without a case gives an invalid QVariant, which the caller
    // takes as a sign to skip the property.
    switch (current.userType()) {
    case QMetaType::Bool: return !current.toBool();
    case QMetaType::Int: return current.toInt() + 7;
    case QMetaType::Double: return current.toDouble() + 2.5;
    case QMetaType::Float: return current.toFloat() + 0.25f;
    // Adding 2^40 puts the value beyond 32 bits, so a conversion through int would show, while it
    // stays far below the 2^53 up to which a JSON double is exact.
    case QMetaType::LongLong: return current.toLongLong() + (qint64(1) << 40);
    // The slash and the quotes have to survive JSON escaping.
    case QMetaType::QString: return current.toString() + "x/\"y\"";
    case QMetaType::QStringList: return QStringList({"a.lmpr", "b.lmpr"});
    case QMetaType::QColor: return QColor(1, 2, 3, 4);
    case QMetaType::QFont: return QFont("Serif", 13, QFont::Bold, true);
    // Whole seconds are used, so a text form without milliseconds loses nothing.
    case QMetaType::QDateTime: return QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    default: return QVariant();
    }
}

struct Kind
{
    // Written without the namespace: the meta-object reports "Lumo::" plus this name, and the test
    // adds that prefix itself.
    const char *className;
    // Returns a new object that the caller owns; the tests put it into a unique_ptr at once.
    std::function<IHResourceFile *()> make;
    const char *typeString; // set by the constructor, or null
    const char *detailClass;
    const char *recordMetaType; // or null: converts as a plain IHResourceFile
};

// A new kind needs a row here to be covered by the two tests that loop over the table. The type
// strings are case-sensitive, as "AnalogClock" next to "digitalClock" shows.
const Kind kinds[] = {
    {"HCountResourceFile", [] { return new HCountResourceFile; }, "count", "HCountResourceFileDetailData", nullptr},
    {"HWeatherResourceFile", [] { return new HWeatherResourceFile; }, "weather", "HWeatherResourceFileDetailData",
     "HWeatherResourceFile"},
    {"HAnalogClockResourceFile", [] { return new HAnalogClockResourceFile; }, "AnalogClock",
     "HAnalogClockResourceFileDetailData", nullptr},
    {"HDigitalClockResourceFile", [] { return new HDigitalClockResourceFile; }, "digitalClock",
     "HDigitalClockResourceFileDetailData", nullptr},
    {"HImageResourceFile", [] { return new HImageResourceFile; }, nullptr, "HImageResourceFileDetailData",
     "HImageResourceFile"},
    {"HWpsResourceFile", [] { return new HWpsResourceFile; }, nullptr, "HWpsResourceFileDetailData", "HWpsResourceFile"},
    {"HTextResourceFile", [] { return new HTextResourceFile; }, nullptr, "HTextResourceFileDetailData",
     "HTextResourceFile"},
    {"HVideoResourceFile", [] { return new HVideoResourceFile; }, nullptr, "HVideoResourceFileDetailData", nullptr},
    {"HWebsiteResourceFile", [] { return new HWebsiteResourceFile; }, "website", "HWebsiteResourceFileDetailData",
     "HWebsiteResourceFile"},
    {"HPlayingListResourceFile", [] { return new HPlayingListResourceFile; }, nullptr,
     "HPlayingListResourceFileDetailData", "HPlayingListResourceFile"},
};

} // namespace

TEST(IHResourceFile, NewIdIsABraceLessUuid)
{
    const IHResourceFile first;
    const IHResourceFile second;
    // 32 hexadecimal digits and 4 hyphens make 36; the braces QUuid adds by default would make it
    // 38.
    EXPECT_EQ(first.id.size(), 36);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(first.id).hasMatch()) << first.id.toStdString();
    EXPECT_NE(first.id, second.id);
}

TEST(IHResourceFile, Defaults)
{
    const IHResourceFile record;
    EXPECT_EQ(record.name, "New Resource");
    EXPECT_TRUE(record.resourceType.isNull());
    const QJsonObject json = record.SerializeToObj();
    // An absent key would give an undefined value, which differs from an empty string, so this
    // proves that pluginType is written even when empty. The null resourceType is left out
    // instead.
    EXPECT_EQ(json.value("pluginType"), QJsonValue(""));
    EXPECT_EQ(json.value("pluginPath"), QJsonValue(""));
    EXPECT_FALSE(json.contains("resourceType"));
    const QJsonObject data = json.value("data").toObject();
    EXPECT_EQ(data.value("moveSpeed").toInt(), 5);
    EXPECT_EQ(data.value("moveSpeedMultiple").toDouble(), 1.0);
    EXPECT_EQ(data.value("taskId").toInt(), -1);
    EXPECT_EQ(data.value("clipRectW").toInt(), 500);
    EXPECT_EQ(data.value("clipRectH").toInt(), 500);
}

TEST(IHResourceFile, RegisteredUnderUnqualifiedNames)
{
    IHResourceFile record;
    record.name = "Lobby";
    const QVariant asVariant = record;
    EXPECT_EQ(asVariant.userType(), QMetaType::type("IHResourceFile"));
    EXPECT_EQ(asVariant.value<IHResourceFile>().id, record.id);
    EXPECT_EQ(asVariant.value<IHResourceFile>().name, "Lobby");

    const QVariant detail = record.data;
    EXPECT_EQ(detail.userType(), QMetaType::type("IHResourceFileDetailData"));
    const QMetaProperty data = record.metaObject()->property(record.metaObject()->indexOfProperty("data"));
    EXPECT_STREQ(data.typeName(), "IHResourceFileDetailData");
    // Looking up the type by the name the property declares must give the same id as the QVariant
    // conversion, or the two ways of reading the detail would yield different types.
    EXPECT_EQ(QMetaType::type(data.typeName()), detail.userType());
}

TEST(IHResourceFile, NeverSetEffectsIsLeftOutAndAnEmptyOneIsWritten)
{
    IHResourceFile record;
    EXPECT_FALSE(record.SerializeToObj().value("data").toObject().contains("effects"));
    // Null and empty mean different things for this field: null leaves the key out, while "" is a
    // value and gets written.
    record.data.effects = "";
    EXPECT_EQ(record.SerializeToObj().value("data").toObject().value("effects"), QJsonValue(""));
}

TEST(IHResourceFile, FileWithoutDataLoadsWithDefaultDetail)
{
    const QString path = TempFile("no-data.lmpr");
    WriteJson(path, {{"id", "abc"}, {"name", "Bare"}, {"pluginType", "image"}});
    IHResourceFile record;
    ASSERT_TRUE(record.Load(path));
    record.SyncBaseData();
    EXPECT_EQ(record.id, "abc");
    EXPECT_EQ(record.name, "Bare");
    EXPECT_EQ(record.data.moveSpeed, 5);
    EXPECT_EQ(record.data.clipRectW, 500);
    EXPECT_TRUE(record.data.effects.isNull());
}

TEST(IHResourceFile, WrongTypesAndAbsentKeysLeaveFieldsAlone)
{
    const QString path = TempFile("wrong-types.lmpr");
    // The string given for the integer moveSpeed is passed over and the default 5 stays, while the
    // valid clipRectW beside it is still taken.
    WriteJson(path, {{"name", "Kept"}, {"data", QJsonObject({{"moveSpeed", "fast"}, {"clipRectW", 800}})}});
    IHResourceFile record;
    // Set before loading and absent from the file: that 12 survives shows that Load overlays the
    // record rather than resetting it first.
    record.data.taskId = 12;
    ASSERT_TRUE(record.Load(path));
    EXPECT_EQ(record.name, "Kept");
    EXPECT_EQ(record.data.moveSpeed, 5);
    EXPECT_EQ(record.data.clipRectW, 800);
    EXPECT_EQ(record.data.taskId, 12);
}

TEST(IHResourceFile, FailedLoadKeepsTheRecord)
{
    const QString path = TempFile("broken.lmpr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    // Closing flushes the text to disk, so Load meets the malformed JSON and not an empty file.
    file.close();
    IHResourceFile record;
    const QString id = record.id;
    EXPECT_FALSE(record.Load(path));
    EXPECT_FALSE(record.Load(TempFile("missing.lmpr")));
    // Neither the malformed nor the missing file may leave a half-changed record, so the generated
    // id and the default name must still be there.
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(record.name, "New Resource");
}

TEST(IHResourceFile, PlainRecordReadsAKindFileForItsCommonFields)
{
    HWeatherResourceFile weather;
    weather.name = "Harbour weather";
    weather.pluginType = "weather";
    weather.resourceType = "weather";
    weather.pluginPath = "/OPT/LUMO/PLUGINS/LIBWEATHER.SO";
    weather.fileDes = TempFile(weather.id + ".lmpr");
    weather.data.AreaName = "Harbour";
    weather.data.resolutionWidth = 640;
    weather.data.playDuration = 15000;
    weather.data.thumbnail = "/thumbs/w.png";
    ASSERT_TRUE(weather.Save(weather.fileDes));

    IHResourceFile plain;
    ASSERT_TRUE(plain.Load(weather.fileDes));
    plain.SyncBaseData();
    EXPECT_EQ(plain.id, weather.id);
    EXPECT_EQ(plain.name, "Harbour weather");
    EXPECT_EQ(plain.pluginType, "weather");
    EXPECT_EQ(plain.resourceType, "weather");
    EXPECT_EQ(plain.pluginPath, weather.pluginPath);
    EXPECT_EQ(plain.fileDes, weather.fileDes);
    EXPECT_EQ(plain.data.resolutionWidth, 640);
    EXPECT_EQ(plain.data.playDuration, 15000);
    EXPECT_EQ(plain.data.thumbnail, "/thumbs/w.png");
    // property() gives an invalid QVariant for an unknown name, so the weather key has not been
    // attached to the plain detail as a dynamic property either.
    EXPECT_FALSE(plain.data.property("AreaName").isValid());
    EXPECT_EQ(plain.Data(), &plain.data);

    // A host that saves the plain record back keeps the weather settings.
    ASSERT_TRUE(plain.Save(weather.fileDes));
    // The plain record has no AreaName field, so the value can only return if saving preserves
    // keys the record does not know.
    HWeatherResourceFile again;
    ASSERT_TRUE(again.Load(weather.fileDes));
    EXPECT_EQ(again.data.AreaName, "Harbour");
}

TEST(IHResourceFile, KindFileCarriesTheKindDetailUnderData)
{
    HWeatherResourceFile weather;
    weather.data.AreaName = "Harbour";
    // The kind's data hides the base member of the same name, so reaching the other one takes the
    // IHResourceFile:: qualifier. With 2 in one and 9 in the other, the written number tells which
    // was used.
    weather.data.moveSpeed = 2;
    weather.IHResourceFile::data.moveSpeed = 9; // the embedded base detail is never written
    const QJsonObject data = weather.SerializeToObj().value("data").toObject();
    EXPECT_EQ(data.value("AreaName").toString(), "Harbour");
    EXPECT_EQ(data.value("moveSpeed").toInt(), 2);
}

TEST(IHResourceFile, SyncBaseDataCopiesTheKindDetailsBasePart)
{
    HCountResourceFile count;
    count.data.moveSpeed = 3;
    count.data.file = "/media/a.png";
    count.data.effects = "default";
    count.data.tipsText = "Opening";
    const QString path = TempFile("sync.lmpr");
    ASSERT_TRUE(count.Save(path));

    HCountResourceFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    // Load has filled the kind's detail only; code that reads the base detail at this point would
    // still see the old value.
    EXPECT_NE(loaded.IHResourceFile::data.file, "/media/a.png");
    loaded.SyncBaseData();
    IHResourceFileDetailData &base = loaded.IHResourceFile::data;
    const QMetaObject &baseMeta = IHResourceFileDetailData::staticMetaObject;
    // Starting at propertyOffset leaves out what the detail inherits and compares just the
    // properties it declares itself.
    for (int i = baseMeta.propertyOffset(); i < baseMeta.propertyCount(); ++i) {
        const char *name = baseMeta.property(i).name();
        SCOPED_TRACE(name);
        EXPECT_EQ(base.property(name), loaded.data.property(name));
    }
    EXPECT_EQ(base.moveSpeed, 3);

    const QJsonObject once = base.SerializeToObj();
    // A second sync must change nothing, so callers may repeat it; comparing the JSON covers the
    // serialised fields at once.
    loaded.SyncBaseData();
    EXPECT_EQ(base.SerializeToObj(), once);
}

TEST(IHResourceFile, CopyKeepsTheIdAndEveryField)
{
    HTextResourceFile text;
    text.name = "Welcome";
    text.data.html = "<b>Hi</b>";
    const HTextResourceFile copy(text);
    EXPECT_EQ(copy.id, text.id);
    EXPECT_EQ(copy.name, "Welcome");
    EXPECT_EQ(copy.data.html, "<b>Hi</b>");
    // This object starts with an id of its own, which the assignment has to replace. A copy is
    // thus the same resource and not a new one.
    HTextResourceFile assigned;
    assigned = text;
    EXPECT_EQ(assigned.id, text.id);
    EXPECT_EQ(assigned.data.html, "<b>Hi</b>");
    EXPECT_FALSE(assigned != text);
}

TEST(IHResourceFile, EveryKindHasItsTypeStringDetailAndMetaTypes)
{
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.className);
        std::unique_ptr<IHResourceFile> record(kind.make());
        EXPECT_STREQ(record->metaObject()->className(), (QByteArray("Lumo::") + kind.className).constData());
        EXPECT_EQ(record->pluginType, kind.typeString ? QString(kind.typeString) : QString(""));
        // A kind with a type string puts it in both pluginType and resourceType; one without
        // leaves both empty for others to fill.
        EXPECT_EQ(record->resourceType, kind.typeString ? QString(kind.typeString) : QString());

        IHResourceFileDetailData *detail = record->Data();
        // Getting the base detail here would mean that the kind does not override Data(), and its
        // own settings would be missed by code holding a base pointer.
        ASSERT_NE(detail, &record->IHResourceFile::data);
        EXPECT_STREQ(detail->metaObject()->className(), (QByteArray("Lumo::") + kind.detailClass).constData());
        // The detail is converted through a base reference, so the meta type has to come from the
        // object's real class, not from the static type.
        EXPECT_EQ(QVariant(*detail).userType(), QMetaType::type(kind.detailClass));
        const QMetaObject *meta = record->metaObject();
        // indexOfProperty looks in the most derived class first, so this finds the kind's
        // redeclared data and not the property of the base.
        EXPECT_STREQ(meta->property(meta->indexOfProperty("data")).typeName(), kind.detailClass);

        const QVariant asVariant = *record;
        EXPECT_EQ(asVariant.userType(), QMetaType::type(kind.recordMetaType ? kind.recordMetaType : "IHResourceFile"));
    }
}

TEST(IHResourceFile, EveryKindKeepsEveryPropertyThroughAFile)
{
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.className);
        std::unique_ptr<IHResourceFile> record(kind.make());
        record->name = "Changed";
        IHResourceFileDetailData *detail = record->Data();
        const QMetaObject *meta = detail->metaObject();
        QList<QByteArray> names;
        // The range begins with the base detail's first own property and ends with the kind's
        // last, so common and special fields are both changed.
        for (int i = IHResourceFileDetailData::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (QByteArray(property.name()) == "files" && kind.recordMetaType == QByteArray("HPlayingListResourceFile"))
                continue; // a playlist rebuilds its files from its entries
            const QVariant other = OtherValue(detail->property(property.name()));
            if (!other.isValid())
                continue;
            // setProperty returns false for a name that is not declared or a value that does not
            // convert, which would leave nothing to verify after loading.
            ASSERT_TRUE(detail->setProperty(property.name(), other)) << property.name();
            names.append(property.name());
        }
        // Demands at least 19 changed properties, so the test cannot pass because the loop skipped
        // nearly everything.
        ASSERT_GT(names.size(), 18);
        const QString path = TempFile(QString(kind.className) + ".lmpr");
        ASSERT_TRUE(record->Save(path));

        // A fresh object has another id and default fields, so any match below must have come from
        // the file.
        std::unique_ptr<IHResourceFile> loaded(kind.make());
        ASSERT_TRUE(loaded->Load(path));
        EXPECT_EQ(loaded->id, record->id);
        EXPECT_EQ(loaded->name, "Changed");
        for (const QByteArray &name : names) {
            SCOPED_TRACE(name.constData());
            EXPECT_EQ(loaded->Data()->property(name), detail->property(name));
        }
    }
}
