/*
 * Checks the dialog that asks for the name and folder of a new project. The tests fill the two
 * line edits, press OK and then read either the warning labels or the accepted values. OK refuses
 * a blank or missing folder, a path that is a file, and a name whose project file already exists.
 * The getters stay empty until the dialog is accepted with 1. The folder chooser is modal, so a
 * polling timer answers it from inside its own event loop.
 */
#include "HInputProjectInfoDialog.h"

#include "TestPatience.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test gets its own temporary folder and dialog. The folder holds expo.lmpp, so "expo" is a
// taken name there while "show" is free.
class HInputProjectInfoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // An empty file is enough, since the tests rely only on its existence; it is closed when
        // `project` goes out of scope.
        QFile project(folder.filePath("expo.lmpp"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        dialog.SetSavePath(folder.path());
    }

    QLineEdit *Field(const char *name) { return dialog.findChild<QLineEdit *>(name); }
    QString Text(const char *label) { return dialog.findChild<QLabel *>(label)->text(); }
    // click() runs the checks before it returns, so labels and result can be read right after.
    void Ok() { dialog.findChild<QPushButton *>("pushButtonOk")->click(); }

    void Enter(const QString &name, const QString &path)
    {
        Field("lineEditName")->setText(name);
        Field("lineEditSavePath")->setText(path);
        Ok();
    }

    // Runs the folder chooser and lets `answer` handle the directory dialog once it is up.
    void ChooseFolder(const std::function<void(QFileDialog *)> &answer)
    {
        // The timer has to run before the click, which returns only after the chooser has closed.
        // Every 10 ms it looks for an active file dialog, and it stops before answering so that
        // `answer` runs once.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                poll.stop();
                answer(fileDialog);
            }
        });
        poll.start(10);
        dialog.findChild<QPushButton *>("pushButtonSelectFolder")->click();
    }

    QTemporaryDir folder;
    HInputProjectInfoDialog dialog{nullptr};
};

} // namespace

TEST_F(HInputProjectInfoDialogTest, TheProposedNameIsANewProjectAtTheCurrentTimeWithoutWarning)
{
    const QString name = Field("lineEditName")->text();
    EXPECT_TRUE(name.startsWith("New Project-")) << name.toStdString();
    // Only the prefix and the length are compared, because the time part differs from run to run.
    EXPECT_EQ(name.size(), QString("New Project-").size() + 14);
    EXPECT_EQ(Text("labelWarn"), "");
    EXPECT_EQ(Field("lineEditSavePath")->text(), folder.path());
    EXPECT_EQ(Field("lineEditSavePath")->toolTip(), folder.path());
}

TEST_F(HInputProjectInfoDialogTest, ANameTypedAtOnceTakesThePlaceOfTheProposedOne)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
    ASSERT_EQ(QApplication::focusWidget(), Field("lineEditName"));
    // The keys go to the window, which hands them to the focus widget. The proposed name must be
    // selected at that moment, or "Expo 2" would be added to it.
    for (const char key : std::string("Expo 2"))
        QTest::keyClick(dialog.windowHandle(), key);
    EXPECT_EQ(Field("lineEditName")->text(), "Expo 2");
}

TEST_F(HInputProjectInfoDialogTest, TheNameAndFolderFieldsStartInOneColumn)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    // Positions are mapped to the dialog because x() alone is relative to each field's own parent.
    const auto left = [this](const char *name) { return Field(name)->mapTo(&dialog, QPoint()).x(); };
    EXPECT_EQ(left("lineEditName"), left("lineEditSavePath"));
}

TEST_F(HInputProjectInfoDialogTest, AnExistingProjectFileIsRefusedWithOrWithoutTheTrailingSlash)
{
    const QString expected = "The Project file already exists:" + folder.path() + "/expo.lmpp";
    // Both spellings must give the same message, with a single slash before the file name.
    for (const QString &path : {folder.path(), folder.path() + "/"}) {
        SCOPED_TRACE(path.toStdString());
        Enter("expo", path);
        EXPECT_EQ(Text("labelWarn"), expected);
        EXPECT_EQ(dialog.findChild<QLabel *>("labelWarn")->toolTip(), expected);
        EXPECT_NE(dialog.result(), 1);
    }
}

TEST_F(HInputProjectInfoDialogTest, EnterInTheNameFieldPressesOk)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    // "expo" is taken, so the warning at the end proves that Enter ran the OK checks.
    Field("lineEditName")->setText("expo");
    bool chooserOpened = false;
    QTimer poll; // a chooser opened by mistake must not hang the test
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            chooserOpened = true;
            fileDialog->reject();
        }
    });
    poll.start(10);
    QTest::keyClick(Field("lineEditName"), Qt::Key_Return);
    EXPECT_FALSE(chooserOpened);
    EXPECT_EQ(Text("labelWarn"), "The Project file already exists:" + folder.path() + "/expo.lmpp");
}

TEST_F(HInputProjectInfoDialogTest, FolderChecksWarnInTheirLabels)
{
    struct Case { const char *name; QString path; const char *warn; const char *warnPath; };
    // Blanks count as an empty folder and warn in labelWarnPath; the other two cases warn in
    // labelWarn. The label not concerned must stay empty.
    const Case cases[] = {
        {"empty folder", "   ", "", "The Save Path can not be empty"},
        {"missing folder", folder.filePath("gone"), "The Save Path not found", ""},
        {"a file", folder.filePath("expo.lmpp"), "Please select a valid folder path", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each case keeps a warning from the previous one out of the
        // comparison.
        HInputProjectInfoDialog fresh(nullptr);
        fresh.findChild<QLineEdit *>("lineEditName")->setText("show");
        fresh.findChild<QLineEdit *>("lineEditSavePath")->setText(c.path);
        fresh.findChild<QPushButton *>("pushButtonOk")->click();
        EXPECT_EQ(fresh.findChild<QLabel *>("labelWarn")->text(), c.warn);
        EXPECT_EQ(fresh.findChild<QLabel *>("labelWarnPath")->text(), c.warnPath);
        EXPECT_NE(fresh.result(), 1);
        // A refused OK must not store the name "show" that was typed.
        EXPECT_EQ(fresh.GetProjectName(), "");
    }
}

TEST_F(HInputProjectInfoDialogTest, AcceptsAFreeNameWithTheTrimmedValues)
{
    // Both values carry blanks on either side; the getters must return them trimmed, or the
    // project path built from them below would be wrong.
    QTimer::singleShot(0, &dialog, [&] { Enter("  show  ", "  " + folder.path() + "  "); });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.GetProjectName(), "show");
    EXPECT_EQ(dialog.GetSavePath(), folder.path());
    EXPECT_EQ(HInputProjectInfoDialog::ProjectFilePath(dialog.GetSavePath(), dialog.GetProjectName()),
              folder.path() + "/show.lmpp");
}

TEST_F(HInputProjectInfoDialogTest, CancelGivesRejectedAndNoValues)
{
    // Nothing is typed here: even the proposed name and folder must not reach the getters after
    // Cancel.
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("pushButtonCancel")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetProjectName(), "");
    EXPECT_EQ(dialog.GetSavePath(), "");
}

TEST_F(HInputProjectInfoDialogTest, WithoutAFolderTheDocumentsFolderIsShown)
{
    dialog.SetSavePath("");
    EXPECT_EQ(Field("lineEditSavePath")->text(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

TEST_F(HInputProjectInfoDialogTest, ChoosingAFolderShowsItAndClearsThePathWarning)
{
    QTemporaryDir chosen;
    // Puts the path warning up first, so that its disappearance after the choice means something.
    Enter("show", "");
    ASSERT_EQ(Text("labelWarnPath"), "The Save Path can not be empty");
    ChooseFolder([&](QFileDialog *fileDialog) {
        fileDialog->setDirectory(chosen.path());
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog *>(fileDialog)->accept();
    });
    EXPECT_EQ(Field("lineEditSavePath")->text(), chosen.path());
    EXPECT_EQ(Text("labelWarnPath"), "");
}

TEST_F(HInputProjectInfoDialogTest, CancellingTheChooserPutsTheStartFolderBack)
{
    dialog.SetSavePath("");
    Field("lineEditSavePath")->setText("/typed/by/hand");
    // Cancelling does not keep the path typed by hand: the field returns to the start folder, here
    // the Documents folder.
    ChooseFolder([](QFileDialog *fileDialog) { fileDialog->reject(); });
    EXPECT_EQ(Field("lineEditSavePath")->text(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// A fresh account has no Documents folder; the one the dialog proposes takes a project.
TEST(HInputProjectInfoDialog, TheProposedDocumentsFolderIsMadeOnAFreshAccount)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // removeRecursively() also returns true when the folder does not exist, so the test can start
    // from either state.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    HInputProjectInfoDialog dialog(nullptr);
    dialog.SetSavePath(QString());
    EXPECT_EQ(dialog.findChild<QLineEdit *>("lineEditSavePath")->text(), documents);
    // The proposed name is left as it is. Unlike the missing folder in
    // FolderChecksWarnInTheirLabels, the missing Documents folder is created and OK accepts.
    dialog.findChild<QPushButton *>("pushButtonOk")->click();
    EXPECT_EQ(dialog.result(), 1) << dialog.findChild<QLabel *>("labelWarn")->text().toStdString();
    EXPECT_EQ(dialog.GetSavePath(), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
}
