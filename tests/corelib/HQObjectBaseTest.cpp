#include "TestRecords.h"

#include "TestEnvironment.h"

#include <HTools.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using CorelibTest::SampleKindRecord;
using CorelibTest::SampleRecord;

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject ReadObject(const QString &path)
{
    return QJsonDocument::fromJson(ReadText(path)).object();
}

SampleRecord FilledRecord()
{
    SampleRecord record;
    record.name = "Lobby ✓";
    record.count = 42;
    record.ratio = 0.25f;
    record.size = 5000000000LL;
    record.enabled = true;
    record.files = QStringList{"/a/one.png", "/b/two.png"};
    record.detail.width = 640;
    record.detail.label = "wide";
    return record;
}

void ExpectSameFields(const SampleRecord &got, const SampleRecord &want)
{
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.count, want.count);
    EXPECT_FLOAT_EQ(got.ratio, want.ratio);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.enabled, want.enabled);
    EXPECT_EQ(got.files, want.files);
    EXPECT_EQ(got.detail.width, want.detail.width);
    EXPECT_EQ(got.detail.label, want.detail.label);
}

// Lowers the file size limit for one scope: writes past it fail like a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(HQObjectBase, SaveThenLoadGivesEqualRecord)
{
    const SampleRecord saved = FilledRecord();
    const QString path = TempFile("roundtrip.json");
    ASSERT_TRUE(saved.Save(path));

    SampleRecord loaded;
    ASSERT_TRUE(loaded.Load(path));
    ExpectSameFields(loaded, saved);
    EXPECT_TRUE(loaded == saved);
}

TEST(HQObjectBase, SerializeThenFromJsonGivesEqualRecord)
{
    const SampleRecord written = FilledRecord();
    const QString text = written.Serialize();
    EXPECT_TRUE(text.endsWith("}"));

    SampleRecord read;
    ASSERT_TRUE(read.FromJson(text));
    ExpectSameFields(read, written);
}

TEST(HQObjectBase, KeysAreThePropertyNamesAndRecordsNest)
{
    const QJsonObject json = FilledRecord().SerializeToObj();
    EXPECT_EQ(json.value("name").toString(), "Lobby ✓");
    EXPECT_EQ(json.value("size").toDouble(), 5000000000.0);
    EXPECT_TRUE(json.value("files").isArray());
    EXPECT_EQ(json.value("detail").toObject().value("width").toInt(), 640);
}

TEST(HQObjectBase, NeverSetStringIsLeftOutButEmptyStringIsWritten)
{
    SampleRecord record;
    EXPECT_FALSE(record.SerializeToObj().contains("note"));
    record.note = "";
    EXPECT_EQ(record.SerializeToObj().value("note"), QJsonValue(""));
}

TEST(HQObjectBase, AbsentOrUnusableKeysLeaveFields)
{
    struct Case { const char *name; const char *json; };
    const Case cases[] = {
        {"empty object", "{}"},
        {"unknown key only", R"({"other": 1})"},
        {"null values", R"({"name": null, "count": null, "detail": null})"},
        {"wrong types", R"({"count": "many", "files": {"a": 1}})"},
        {"nested without keys", R"({"detail": {}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SampleRecord before = FilledRecord();
        SampleRecord record = FilledRecord();
        EXPECT_TRUE(record.FromJson(c.json));
        ExpectSameFields(record, before);
    }
}

TEST(HQObjectBase, NestedRecordReadsOnlyItsPresentKeys)
{
    SampleRecord record = FilledRecord();
    ASSERT_TRUE(record.FromJson(R"({"count": 7, "detail": {"width": 3}})"));
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.detail.width, 3);
    EXPECT_EQ(record.detail.label, "wide");
    EXPECT_EQ(record.name, "Lobby ✓");
}

TEST(HQObjectBase, FailedLoadLeavesRecordUnchanged)
{
    const QString folder = TempFile("a-folder");
    QDir().mkpath(folder);
    const QString notJson = TempFile("not-json.json");
    WriteText(notJson, "name = nothing");
    const QString truncated = TempFile("truncated.json");
    WriteText(truncated, R"({"name": "half", "count": )");
    const QString array = TempFile("array.json");
    WriteText(array, R"([{"name": "in an array"}])");

    struct Case { const char *name; QString path; };
    const Case cases[] = {
        {"missing file", TempFile("missing.json")},
        {"folder", folder},
        {"not JSON", notJson},
        {"truncated JSON", truncated},
        {"array, not object", array},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SampleRecord record = FilledRecord();
        EXPECT_FALSE(record.Load(c.path));
        ExpectSameFields(record, FilledRecord());
    }
}

TEST(HQObjectBase, FromJsonRejectsTextThatIsNoObject)
{
    SampleRecord record = FilledRecord();
    EXPECT_FALSE(record.FromJson("not json"));
    EXPECT_FALSE(record.FromJson("[1, 2]"));
    EXPECT_FALSE(record.FromJson(""));
    ExpectSameFields(record, FilledRecord());
}

TEST(HQObjectBase, FailedSaveLeavesOldFileIntact)
{
    const QString path = TempFile("kept.json");
    SampleRecord old;
    ASSERT_TRUE(old.Save(path));
    const QByteArray before = ReadText(path);

    SampleRecord large = FilledRecord();
    large.name = QString(4096, 'x');
    {
        const FileSizeLimit limit(before.size() + 16);
        EXPECT_FALSE(large.Save(path));
    }
    EXPECT_EQ(ReadText(path), before);
    EXPECT_FALSE(QDir(TestEnvironment::TempRoot()).entryList(QDir::Files).join(' ').contains("kept.json."));
}

TEST(HQObjectBase, SaveUnderAFileFails)
{
    const QString blocker = TempFile("blocker");
    WriteText(blocker, "plain file");
    EXPECT_FALSE(FilledRecord().Save(blocker + "/record.json"));
    EXPECT_EQ(ReadText(blocker), QByteArray("plain file"));
}

// A missing folder is made only where the program keeps its own files:
// elsewhere, as in a show's folder on a share that went away, the save fails
// and makes nothing.
TEST(HQObjectBase, SaveMakesAMissingFolderOnlyInTheProgramsOwnFolder)
{
    const QString own = Lumo::HTools::AppConfigLocation() + "/new/deeper/record.json";
    ASSERT_TRUE(FilledRecord().Save(own));
    SampleRecord loaded;
    ASSERT_TRUE(loaded.Load(own));
    EXPECT_EQ(loaded.count, 42);

    EXPECT_FALSE(FilledRecord().Save(TempFile("gone/deeper/record.json")));
    EXPECT_FALSE(QFileInfo::exists(TempFile("gone")));
}

TEST(HQObjectBase, KindKeysSurviveLoadAsBaseAndSave)
{
    SampleKindRecord kind;
    kind.colour = "#00ff00";
    kind.count = 3;
    const QString path = TempFile("kind.json");
    ASSERT_TRUE(kind.Save(path));
    QJsonObject onDisk = ReadObject(path);
    QJsonObject detail = onDisk.value("detail").toObject();
    detail.insert("kindOnly", "kept too");
    onDisk.insert("detail", detail);
    WriteText(path, QJsonDocument(onDisk).toJson());

    SampleRecord plain;
    ASSERT_TRUE(plain.Load(path));
    plain.count = 9;
    plain.detail.width = 77;
    ASSERT_TRUE(plain.Save(path));

    const QJsonObject after = ReadObject(path);
    EXPECT_EQ(after.value("colour").toString(), "#00ff00");
    EXPECT_EQ(after.value("count").toInt(), 9);
    EXPECT_EQ(after.value("detail").toObject().value("kindOnly").toString(), "kept too");
    EXPECT_EQ(after.value("detail").toObject().value("width").toInt(), 77);

    SampleKindRecord reloaded;
    ASSERT_TRUE(reloaded.Load(path));
    EXPECT_EQ(reloaded.colour, "#00ff00");
    EXPECT_EQ(reloaded.count, 9);
}

TEST(HQObjectBase, CopyIsParentlessAndEqual)
{
    QObject owner;
    SampleRecord original = FilledRecord();
    original.setParent(&owner);

    const SampleRecord copy(original);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(copy == original);
    ExpectSameFields(copy, original);
    original.setParent(nullptr);
}

TEST(HQObjectBase, ComparisonSeesEveryPersistedValue)
{
    const SampleRecord base = FilledRecord();
    SampleRecord nested = base;
    nested.detail.label = "other";
    SampleRecord listed = base;
    listed.files.append("/c/three.png");
    EXPECT_TRUE(base != nested);
    EXPECT_TRUE(base != listed);
    EXPECT_FALSE(base != FilledRecord());
}

TEST(HQObjectBase, AssignmentCopiesEveryField)
{
    SampleRecord target;
    target = FilledRecord();
    ExpectSameFields(target, FilledRecord());
}

TEST(HQObjectBase, ConversionToVariantHoldsACopy)
{
    SampleRecord record = FilledRecord();
    const QVariant value = record;
    record.count = 0;
    ASSERT_TRUE(value.canConvert<SampleRecord>());
    EXPECT_EQ(value.value<SampleRecord>().count, 42);
}

TEST(HQObjectBase, GenericReaderNeedsAnObject)
{
    EXPECT_FALSE(Lumo::HQObjectBase::PropertiesFromJsonObject(nullptr, QJsonObject{{"name", "x"}}));
}
