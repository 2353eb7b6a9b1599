/*
 * Runs JsonFileHelper on real files under the temporary root. A typical test writes JSON with
 * WriteText, calls one static function, then checks the returned value or rereads the file with
 * ReadText. Failing input is expected to show as a result code, false or an empty value, and a
 * file that could not be edited must keep its bytes. The tests use different file names, so none
 * depends on what another left behind.
 */
#include "HProjectsInfo.h"
#include "JsonFileHelper.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Lumo;

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

// Replaces the whole file. It returns void because ASSERT_TRUE needs that, and a failed assertion
// leaves only this helper: the calling test carries on.
void WriteText(const QString &path, const QByteArray &text)
{
    // QFile creates the file but not its folders, so names such as "program/rename.lmp" need this
    // first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file that cannot be opened reads as empty, just like an empty one. A test that must tell them
// apart has to ask QFile::exists as well.
QByteArray ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(JsonFileHelper, LanguageListInFileOrder)
{
    const QString path = TempFile("Language/LanguageListInfo.json");
    // The middle entry has no "language" and must be skipped, so three entries give two languages,
    // still in file order.
    WriteText(path, R"({"languageList": [{"language": "zh_CN", "name": "简体中文"},
                                          {"name": "no code"},
                                          {"language": "en", "name": "English"}]})");
    const QList<HLanguageInfo> languages = JsonFileHelper::GetLanguageListFromFile(path);
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0].language, "zh_CN");
    EXPECT_EQ(languages[0].name, QString::fromUtf8("简体中文"));
    EXPECT_EQ(languages[1].language, "en");
    EXPECT_TRUE(JsonFileHelper::GetLanguageListFromFile(TempFile("none.json")).isEmpty());
}

TEST(JsonFileHelper, ReadingProjectsReportsWhatWentWrong)
{
    WriteText(TempFile("projects-bad.json"), "{ not json");
    WriteText(TempFile("projects-array.json"), "[]");
    HProjectsInfo written;
    written.lastProjectFile = "/x/a.lmpp";
    written.records = {new RecentOpenProject("/x/a.lmpp")};
    // Must come before the loop, whose first row reads this file back.
    ASSERT_TRUE(JsonFileHelper::WriteProjectsInfoJsonFile(TempFile("projects.json"), &written));

    struct Case { const char *name; QString path; HFileResult want; };
    // A missing file and unparsable text have separate results. "[]" is valid JSON, yet it counts
    // as NotJson because the top level must be an object.
    const Case cases[] = {
        {"written file", TempFile("projects.json"), HFileResult::Ok},
        {"missing", TempFile("projects-missing.json"), HFileResult::NotFound},
        {"not JSON", TempFile("projects-bad.json"), HFileResult::NotJson},
        {"array", TempFile("projects-array.json"), HFileResult::NotJson},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row, so records left by the successful read cannot hide what a
        // failed one does.
        HProjectsInfo info;
        EXPECT_EQ(JsonFileHelper::ReadProjectsJsonFile(c.path, &info), c.want);
        EXPECT_EQ(info.records.size(), c.want == HFileResult::Ok ? 1 : 0);
    }
}

TEST(JsonFileHelper, ReplacesIdsFilesAndThumbnailsInEveryString)
{
    const QString path = TempFile("project-copy.lmpp");
    // The raw string keeps both backslashes, which are JSON escapes. After parsing, the path
    // equals the C++ literal given to oldFile below.
    WriteText(path, R"({"projectBaseInfo": {"inUsePlanId": "old-1", "inUsePlanFile": "C:\\plans\\old-1.lmp"},
                        "planList": [{"id": "old-1", "file": "C:\\plans\\old-1.lmp", "thumbnail": "C:\\plans\\old-1.lmp.png"},
                                     {"id": "keep", "count": 3}]})");
    PlanRenameMode mode(qMakePair(QString("old-1"), QString("new-9")));
    mode.oldFile = "C:\\plans\\old-1.lmp";
    // The thumbnail fields stay unset, yet the thumbnail must follow: it starts with oldFile, so
    // it becomes newFile plus ".png". The file has to be replaced before the id; otherwise the
    // path would already read "C:\plans\new-9.lmp" and oldFile would no longer match.
    mode.newFile = "D:\\copy\\new-9.lmp";
    ASSERT_TRUE(JsonFileHelper::ReplaceFileSpecifiedString(path, {mode}));

    const QJsonObject json = QJsonDocument::fromJson(ReadText(path)).object();
    const QJsonObject plan = json.value("planList").toArray().at(0).toObject();
    EXPECT_EQ(plan.value("id").toString(), "new-9");
    EXPECT_EQ(plan.value("file").toString(), "D:\\copy\\new-9.lmp");
    EXPECT_EQ(plan.value("thumbnail").toString(), "D:\\copy\\new-9.lmp.png");
    EXPECT_EQ(json.value("projectBaseInfo").toObject().value("inUsePlanId").toString(), "new-9");
    // Numbers pass through the rewrite as numbers, and a plan with another id keeps its content.
    EXPECT_EQ(json.value("planList").toArray().at(1).toObject().value("count").toInt(), 3);
}

TEST(JsonFileHelper, ReplacementLeavesOtherFilesAlone)
{
    const QString notJson = TempFile("notes.txt");
    WriteText(notJson, "old-1 is here");
    const PlanRenameMode mode(qMakePair(QString("old-1"), QString("new-9")));
    EXPECT_FALSE(JsonFileHelper::ReplaceFileSpecifiedString(notJson, {mode}));
    // The text does contain the old id, so this shows that nothing is replaced unless the file
    // parses.
    EXPECT_EQ(ReadText(notJson), QByteArray("old-1 is here"));
    EXPECT_FALSE(JsonFileHelper::ReplaceFileSpecifiedString(TempFile("missing.lmpp"), {mode}));

    const QString path = TempFile("empty-ids.lmpp");
    WriteText(path, R"({"name": "plan"})");
    // QString::replace with an empty search text inserts the replacement around every character,
    // which would turn "plan" into "xpxlxaxnx". An empty old id must therefore be skipped, and the
    // call still succeeds.
    ASSERT_TRUE(JsonFileHelper::ReplaceFileSpecifiedString(path, {PlanRenameMode(qMakePair(QString(), QString("x")))}));
    EXPECT_EQ(QJsonDocument::fromJson(ReadText(path)).object().value("name").toString(), "plan");
}

TEST(JsonFileHelper, RenamingAPlanWritesItsNameAndKeepsTheRest)
{
    const QString path = TempFile("program/rename.lmp");
    WriteText(path, R"({"areas": [{"id": 3}], "scale": 1.5, "name": "Old"})");
    // The quotes need escaping in JSON and the Chinese letters need UTF-8, so pasting the name
    // into the text unescaped would break the file.
    ASSERT_TRUE(JsonFileHelper::RenameDetailPlan(path, QString::fromUtf8("Lobby \"west\" 大堂")));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ReadText(path), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << "the file stays JSON";
    const QJsonObject plan = document.object();
    EXPECT_EQ(plan.value("name").toString(), QString::fromUtf8("Lobby \"west\" 大堂"));
    EXPECT_EQ(plan.value("areas").toArray().at(0).toObject().value("id").toInt(), 3);
    EXPECT_EQ(plan.value("scale").toDouble(), 1.5);
}

TEST(JsonFileHelper, RenamingAPlanThatIsNoJsonObjectLeavesItAlone)
{
    struct Case { const char *name; QByteArray text; };
    const Case cases[] = {
        {"not JSON", "{ \"areas\": ["},
        {"an array", "[1, 2]"},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TempFile("program/broken.lmp");
        // The rows share one path; WriteText truncates, so nothing of the previous row remains.
        WriteText(path, c.text);
        EXPECT_FALSE(JsonFileHelper::RenameDetailPlan(path, "New"));
        EXPECT_EQ(ReadText(path), c.text);
    }
    EXPECT_FALSE(JsonFileHelper::RenameDetailPlan(TempFile("program/missing.lmp"), "New"));
    // A failed rename must not leave a newly created file behind.
    EXPECT_FALSE(QFile::exists(TempFile("program/missing.lmp")));
}

TEST(JsonFileHelper, ThumbnailOfImageAndVideoResourcesOnly)
{
    struct Case { const char *file; QByteArray text; QString want; };
    // The type decides before the thumbnail does: "WPS" and "Text" carry one and still give an
    // empty string. So do a missing "data" object, JSON that is cut off and an array around an
    // otherwise valid image.
    const Case cases[] = {
        {"image.lmpr", R"({"pluginType": "image", "data": {"thumbnail": "/t/image.png"}})", "/t/image.png"},
        {"video.lmpr", R"({"pluginType": "video", "data": {"thumbnail": "/t/video.png", "file": "/v.mp4"}})",
         "/t/video.png"},
        // Documents keep their files in the image folder but are no picture.
        {"document.lmpr", R"({"pluginType": "WPS", "data": {"thumbnail": "/t/doc.png"}})", ""},
        {"text.lmpr", R"({"pluginType": "Text", "data": {"thumbnail": "/t/text.png"}})", ""},
        {"no-data.lmpr", R"({"pluginType": "image"})", ""},
        {"broken.lmpr", R"({"pluginType": "image", "data": )", ""},
        {"array.lmpr", R"([{"pluginType": "image", "data": {"thumbnail": "/t/a.png"}}])", ""},
    };
    for (const Case &c : cases) {
        WriteText(TempFile(c.file), c.text);
        EXPECT_EQ(JsonFileHelper::GetImageVideThumbnailFilename(TempFile(c.file)), c.want) << c.file;
    }
    EXPECT_EQ(JsonFileHelper::GetImageVideThumbnailFilename(TempFile("missing.lmpr")), "");
}
