/*
 * Carries a resource's rename into saved plans and checks the result: a test writes plan JSON
 * under its temp folder, runs PlanFileAliases::FollowRename on it and reads the file back. The
 * first test compares parsed fields after a rename that applies, the second compares raw bytes
 * where there is nothing to rename. The two use separate folders, so their files do not mix.
 */
#include "PlanFileAliases.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as the word "missing", so a plan absent before and after the
// call compares equal, while one created in between would differ even if empty.
QByteArray BytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// A failed ASSERT ends only this helper; the calling test runs on with the failure recorded.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

} // namespace

// Only an area of the renamed resource that carried its former name follows;
// the operator's names, other resources' areas and every field the program
// does not know stay as they were.
TEST(PlanFileAliasesTest, OnlyTheAreasNamedAfterTheResourceTakeItsNewName)
{
    const QString root = TestEnvironment::TempRoot() + "/plan-file-aliases";
    ASSERT_TRUE(QDir().mkpath(root));
    const QString plan = root + "/plan.lmp";
    // The second area spells the same path with a doubled slash, so paths must be compared cleaned
    // rather than as plain text.
    Write(plan, R"({"id":"p","scale":1,"futureField":{"kept":true},"areas":[)"
                R"({"lmprFile":"/show/red.lmpr","aliasName":"red.png","futureAreaField":7},)"
                R"({"lmprFile":"/show//red.lmpr","aliasName":"red.png"},)"
                R"({"lmprFile":"/show/red.lmpr","aliasName":"Door"},)"
                R"({"lmprFile":"/show/other.lmpr","aliasName":"red.png"},)"
                R"({"lmprFile":"/show/red.lmpr","aliasName":""}]})");

    ASSERT_TRUE(PlanFileAliases::FollowRename(plan, "/show/red.lmpr", "red.png", "Blue.png"));

    const QJsonObject written = QJsonDocument::fromJson(BytesOf(plan)).object();
    QStringList aliases;
    for (const QJsonValue &area : written.value("areas").toArray())
        aliases << area.toObject().value("aliasName").toString();
    EXPECT_EQ(aliases, (QStringList{"Blue.png", "Blue.png", "Door", "red.png", ""}));
    EXPECT_EQ(written.value("futureField").toObject().value("kept").toBool(), true);
    EXPECT_EQ(written.value("areas").toArray().at(0).toObject().value("futureAreaField").toInt(), 7);
    EXPECT_EQ(written.value("scale").toInt(), 1);
}

// A file that does not read as a plan, one without the resource, and a
// missing one are not touched.
TEST(PlanFileAliasesTest, AFileThatIsNoPlanOrHasNoAreaToRenameIsLeftAlone)
{
    const QString root = TestEnvironment::TempRoot() + "/plan-file-aliases-alone";
    ASSERT_TRUE(QDir().mkpath(root));
    struct Case { const char *name; QByteArray bytes; };
    // The first text lacks its closing "]}" and does not parse, although its area would match.
    const Case cases[] = {
        {"damaged", R"({"areas":[{"lmprFile":"/show/red.lmpr","aliasName":"red.png"})"},
        {"no such area", R"({"areas":[{"lmprFile":"/show/red.lmpr","aliasName":"Door"}]})"},
        {"missing", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString plan = root + "/" + c.name + ".lmp";
        if (!c.bytes.isEmpty())
            Write(plan, c.bytes);
        const QByteArray before = BytesOf(plan);
        // Having nothing to rename still counts as success.
        EXPECT_TRUE(PlanFileAliases::FollowRename(plan, "/show/red.lmpr", "red.png", "Blue.png"));
        EXPECT_EQ(BytesOf(plan), before);
    }
}
