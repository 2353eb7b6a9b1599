/*
 * Drives edit dialogs through their named child widgets and compares what they show, what Edit
 * returns, and what the record and its file hold afterwards. Edit blocks in a modal dialog, so
 * those checks first set up a ModalDialogs::Closer with an answer function and then call Edit. The
 * answers come from AcceptNamed, NextEffectThenOk or the caller. Files are read back from disk, so
 * a name that changed in memory alone does not pass.
 */
#include "EditDialogChecks.h"

#include "ChineseCatalogues.h"

#include "ModalDialogs.h"
#include "TestEnvironment.h"

#include "area/IHD3DAreaUnitBase.h"
#include "resources/IHResourceFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUuid>

#include <memory>

#include <gtest/gtest.h>

namespace EditDialogChecks {

namespace {

const QString illegalWarning =
    QStringLiteral("The Name can not contain these illegal characters \\ / : * ? \" < > |");
const QString lengthWarning = QStringLiteral("The Name cannot exceed the maximum length of 45.");
const QString emptyWarning = QStringLiteral("The Name can not be empty.");

// A fresh id for each call means no file stands there yet, so a name found at the path later was
// written by the code under test.
QString NewPath()
{
    return TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
}

// A file that does not load gives a null string, which compares equal to "", so the checks can
// expect "" where nothing was saved.
QString StoredName(const QString &path)
{
    Lumo::IHResourceFile stored;
    return stored.Load(path) ? stored.name : QString();
}

// As the resource library renames: the name in the file, the rest as it is.
void RenameInFile(const QString &path, const QString &name)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    record["name"] = name;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(record).toJson());
}


} // namespace

// Types each text, reads the warning, then clicks OK and reads it again. An accepted name must
// leave the dialog's result at 1 (accepted), a refused one at 0.
void ExpectNameRule(QDialog &dialog, const char *okButton)
{
    auto *name = dialog.findChild<QLineEdit *>("lineEditName");
    auto *warning = dialog.findChild<QLabel *>("labelWarn");
    auto *ok = dialog.findChild<QAbstractButton *>(okButton);
    ASSERT_TRUE(name && warning && ok);
    struct Case { const char *name; QString text; QString whileTyping; QString onOk; };
    // The limit is met from both sides, 45 and 46 characters. The fourth text has 51 characters
    // and a "?", so it breaks two rules and shows that the illegal character is reported first.
    // Empty and blank names draw no warning until OK is clicked.
    const Case cases[] = {{"45 characters", QString(45, 'n'), "", ""},
                          {"46 characters", QString(46, 'n'), lengthWarning, lengthWarning},
                          {"a slash", "a/b", illegalWarning, illegalWarning},
                          {"illegal and too long", QString(50, 'n') + "?", illegalWarning, illegalWarning},
                          {"empty", "", "", emptyWarning},
                          {"blanks only", "   ", "", emptyWarning}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves 1 behind, which would hide a click in the next case that does
        // nothing.
        dialog.setResult(0);
        name->setText(c.text);
        EXPECT_EQ(warning->text(), c.whileTyping);
        ok->click();
        EXPECT_EQ(warning->text(), c.onOk);
        EXPECT_EQ(dialog.result(), c.onOk.isEmpty() ? 1 : 0);
    }
}

void ExpectChineseNameTexts(const std::function<QDialog *()> &make, const char *okButton)
{
    // Declared before the dialog, so the dialog is built with the Chinese texts and is destroyed
    // before the language goes back.
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    std::unique_ptr<QDialog> dialog(make());
    dialog->findChild<QAbstractButton *>(okButton)->click();
    EXPECT_EQ(dialog->findChild<QLabel *>("labelWarn")->text(), QString::fromUtf8("名称不能为空。"));
    bool labelled = false;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labelled = labelled || label->text() == QString::fromUtf8("名称：");
    EXPECT_TRUE(labelled);
}

std::function<void(QDialog *)> AcceptNamed(const QString &name, const char *okButton)
{
    // The answer may run long after this call returns, so it keeps its own copy of the button
    // name, not the caller's pointer.
    const QByteArray button(okButton);
    return [name, button](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("lineEditName")->setText(name);
        dialog->findChild<QAbstractButton *>(button.constData())->click();
    };
}

void ExpectEditCommitsOnlySavedCopies(Lumo::IHD3DAreaUnitBase &unit, const char *okButton)
{
    Lumo::IHResourceFile *record = unit.getIHResourceFile();
    ASSERT_NE(record, nullptr);
    record->name = "before";
    // An ordinary file used as a folder: no file can be created at blocker + "/clock.lmpr",
    // whatever rights the test runs with.
    const QString blocker = NewPath();
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case { const char *name; bool accept; QString path; int want; };
    // The accepted case stands last because it changes the record's name to "after", while the two
    // before it expect "before".
    const Case cases[] = {{"cancelled", false, NewPath(), -1},
                          {"unwritable file", true, blocker + "/clock.lmpr", -1},
                          {"accepted and saved", true, NewPath(), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record->fileDes = c.path;
        // The blanks around "after" check that the name is trimmed before it is stored. The
        // cancelled case passes an empty function, so nothing is typed or accepted.
        ModalDialogs::Closer closer(c.accept ? AcceptNamed("  after  ", okButton) : std::function<void(QDialog *)>());
        EXPECT_EQ(unit.Edit(), c.want);
        EXPECT_EQ(closer.Seen().size(), 1);
        EXPECT_EQ(record->name, c.want == 1 ? "after" : "before");
        EXPECT_EQ(StoredName(c.path), c.want == 1 ? "after" : "");
    }
}

void ClickOnWindow(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QWidget *window = widget->window();
    // The event goes to the native window with the widget's centre in window coordinates, so Qt
    // itself finds the widget under the point. A widget covered by another one would not get the
    // click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

void ExpectEditKeepsTheLibrarysRename(Lumo::IHD3DAreaUnitBase &unit, const std::function<void(QDialog *)> &answer)
{
    Lumo::IHResourceFile *record = unit.getIHResourceFile();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(QFile::exists(record->fileDes));
    const QString areasName = record->name;
    struct Case { const char *name; bool whileOpen; QString renamed; };
    const Case cases[] = {{"renamed before the edit", false, "Renamed before"},
                          {"renamed while the dialog is open", true, "Renamed meanwhile"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first round leaves the record with the library's name. Putting the old one back
        // makes the second round start from an outdated record too.
        record->name = areasName;
        if (!c.whileOpen)
            RenameInFile(record->fileDes, c.renamed);
        ModalDialogs::Closer closer([&](QDialog *dialog) {
            // The rename comes before the answer, when the dialog is already open, so a name read
            // at opening is out of date by the time OK is clicked.
            if (c.whileOpen)
                RenameInFile(record->fileDes, c.renamed);
            answer(dialog);
        });
        EXPECT_EQ(unit.Edit(), 1);
        EXPECT_EQ(closer.Seen().size(), 1);
        EXPECT_EQ(StoredName(record->fileDes), c.renamed);
        EXPECT_EQ(record->name, c.renamed);
    }
}

void ExpectEditShowsTheLibrarysName(Lumo::IHD3DAreaUnitBase &unit, const char *nameLabel)
{
    Lumo::IHResourceFile *record = unit.getIHResourceFile();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(QFile::exists(record->fileDes));
    RenameInFile(record->fileDes, "Renamed in the library");
    // The record must still hold another name, or a label filled from the record would pass as
    // well.
    ASSERT_NE(record->name, "Renamed in the library");
    QString shown;
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        // Without such a label "shown" stays empty and the comparison at the end fails.
        if (auto *label = dialog->findChild<QLabel *>(nameLabel))
            shown = label->text();
        dialog->reject();
    });
    unit.Edit();
    EXPECT_EQ(closer.Seen().size(), 1);
    EXPECT_EQ(shown.toStdString(), "Renamed in the library");
}

std::function<void(QDialog *)> NextEffectThenOk()
{
    return [](QDialog *dialog) {
        ClickOnWindow(dialog->findChild<QComboBox *>("comboBoxEffect"));
        // The click opens the combo box's list as a popup window of its own, so the keys go to
        // that window: Down moves to the next entry, Return picks it and closes the list.
        QWidget *list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr) << "the effect list opens";
        QTest::keyClick(list->windowHandle(), Qt::Key_Down);
        QTest::keyClick(list->windowHandle(), Qt::Key_Return);
        ClickOnWindow(dialog->findChild<QAbstractButton *>("pushButtonOk"));
    };
}

} // namespace EditDialogChecks
