// Which source documents may be handed to the desktop's opener.
#include "resources/HLocalDocument.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Lumo::HLocalDocument;

namespace {

// Creates a small file in the test folder and returns its path, replacing an earlier one of that
// name. The executable flag adds the owner's right to run it.
QString Make(const QString &name, bool executable = false)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST(HLocalDocument, OnlyExistingDocumentsOfTheKind)
{
    const QStringList word = {"doc", "docx"};
    const QString script = Make("tool.sh", true);
    // The link has an accepted suffix but leads to an executable script, so a check of the name
    // alone would let it through. The folder below does the same for something that is not a file.
    QFile::link(script, TestEnvironment::TempRoot() + "/link.docx");
    QDir(TestEnvironment::TempRoot()).mkdir("folder.docx");
    const struct {
        QString path;
        bool allowed;
    } cases[] = {
        {Make("letter.docx"), true},
        {Make("LETTER.DOC"), true},
        {Make("sheet.xlsx"), false},
        {Make("start.desktop"), false},
        {script, false},
        {Make("runnable.docx", true), false},
        {TestEnvironment::TempRoot() + "/link.docx", false},
        {TestEnvironment::TempRoot() + "/folder.docx", false},
        {TestEnvironment::TempRoot() + "/missing.docx", false},
    };
    for (const auto &c : cases) {
        QString reason;
        EXPECT_EQ(HLocalDocument::MayOpen(c.path, word, &reason), c.allowed) << c.path.toStdString();
        // The reason is filled in exactly when the answer is no, so a caller can show it without a
        // further check.
        EXPECT_EQ(reason.isEmpty(), c.allowed) << reason.toStdString();
    }
}

TEST(HLocalDocument, RefusalIsLogged)
{
    // A refused file also keeps the test from starting a desktop program.
    EXPECT_FALSE(HLocalDocument::Open(Make("start.desktop"), {"doc", "docx"}));
    EXPECT_TRUE(TestEnvironment::ModuleLog("Zonekit").contains("Refused to open"));
}
