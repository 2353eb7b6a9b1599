// Lettermod as the hosts see it: built, copied into a plug-in folder and loaded
// through the registry; its text dialog answered as an operator would.
#include "CopiedPlugin.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"

#include "area/IHD3DAreaUnit.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HTextResourceFile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Gives a loaded copy of the plug-in. Each test keeps it in its first local variable, so records
// and units made by the plug-in are destroyed before it.
std::unique_ptr<CopiedPlugin> LoadThroughRegistry()
{
    return std::make_unique<CopiedPlugin>(LUMO_LETTERMOD, "Text");
}

// Answers the next modal dialog, which must be the text dialog.
void AnswerTextDialog(const std::function<void(QWidget *)> &answer)
{
    // Must be called before the code that opens the dialog, because that call blocks. The zero
    // timer then fires inside the dialog's own event loop, when the dialog is already the active
    // modal widget.
    QTimer::singleShot(0, [answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        // A failed assertion leaves only this lambda, not the test, and the answer is then not
        // given.
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), "HEditTextDialog");
        answer(dialog);
    });
}

// Has the signature of an answer, so it can be passed to AnswerTextDialog as it is.
void Cancel(QWidget *dialog)
{
    dialog->findChild<QPushButton *>("pushButtonCancel")->click();
}

// Builds an answer for later use. The name is captured by value because the answer runs from the
// event loop, after this function has returned.
std::function<void(QWidget *)> RenameAndOk(const QString &name)
{
    return [name](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("nameLineEdit")->setText(name);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    };
}

// A path that cannot be written: its folder is a regular file.
QString UnwritablePath()
{
    // The random part gives each call its own blocker, since one test asks for several paths.
    const QString blocker = TestEnvironment::TempRoot() + "/blocker-" + QUuid::createUuid().toString(QUuid::Id128);
    QFile file(blocker);
    // Opening for writing creates the file. Nothing can be made beneath a regular file, so a save
    // fails even for a root user, whom folder permissions would not stop.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return blocker + "/resource.lmpr";
}

// A text record of the plug-in without its dialog (a file argument skips it).
std::unique_ptr<Lumo::HTextResourceFile> QuietRecord(IStagelinkPlugin *plugin)
{
    // The cast relies on the plug-in making text records for sub type 0. The caller owns the
    // record.
    return std::unique_ptr<Lumo::HTextResourceFile>(
        static_cast<Lumo::HTextResourceFile *>(plugin->CreateIHResourceFile(nullptr, nullptr, "given", 0)));
}

} // namespace

TEST(Lettermod, BuiltWithoutLibPrefixInThePluginFolder)
{
    // A shared library usually gets the prefix lib from the build, which would make this
    // libLettermod.so.
    EXPECT_EQ(QFileInfo(LUMO_LETTERMOD).fileName(), "Lettermod.so");
    EXPECT_EQ(QFileInfo(LUMO_LETTERMOD).dir().dirName(), "plugins");
}

TEST(Lettermod, RegistersOneTextItem)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    const IPluginRegisterInfo *info = loaded->plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, "Text");
    ASSERT_EQ(info->items.size(), 1);
    const IPluginRegisterInfoItem &item = *info->items.first();
    EXPECT_EQ(item.key, "Text");
    EXPECT_EQ(item.addTextTr, "Add Text Subtitles");
    EXPECT_EQ(item.displayNameTr, "Text");
    EXPECT_EQ(item.icon0, "text0.png");
    EXPECT_EQ(item.icon1, "text1.png");
    // A text is not picked from disk, so the flag is off and both filters stay empty.
    EXPECT_FALSE(item.localFile);
    EXPECT_TRUE(item.fileFilter.isEmpty());
    EXPECT_TRUE(item.filterTextTr.isEmpty());
    EXPECT_EQ(item.subType, 0);
    // The module path is reported in upper case, although the built file is Lettermod.so.
    EXPECT_TRUE(loaded->plugin->modulePath.endsWith("/LETTERMOD.SO"));
    // The closing slash matters: file names are appended to this folder without a separator.
    EXPECT_TRUE(loaded->plugin->resourceDir.endsWith("/resource/Text/"));
}

TEST(Lettermod, ANewTextWhoseDialogIsCancelledIsNoRecord)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // Queued first, because the creation below returns only after the dialog has closed.
    AnswerTextDialog(Cancel);
    EXPECT_EQ(loaded->plugin->CreateIHResourceFile(nullptr, nullptr, "", 0), nullptr);
}

TEST(Lettermod, ANewTextWrittenInTheDialog)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    AnswerTextDialog(RenameAndOk("Greeting"));
    std::unique_ptr<Lumo::HTextResourceFile> record(
        static_cast<Lumo::HTextResourceFile *>(loaded->plugin->CreateIHResourceFile(nullptr, nullptr, "", 0)));
    ASSERT_NE(record, nullptr);
    const QString folder = loaded->plugin->resourceDir;
    EXPECT_EQ(record->resourceType, "Text");
    EXPECT_EQ(record->pluginType, "Text");
    EXPECT_EQ(record->pluginPath, loaded->plugin->modulePath);
    EXPECT_EQ(record->name, "Greeting");
    EXPECT_EQ(record->fileDes, folder + record->id + ".lmpr");
    EXPECT_EQ(record->data.file, folder + record->id + ".png");
    // The url is the picture's path inside double quotes, while data.file holds it bare.
    EXPECT_EQ(record->data.url, '"' + record->data.file + '"');
    EXPECT_EQ(record->data.thumbnail, "./images/new/resources_type_text.svg");
    EXPECT_EQ(record->data.effects, "default");
    EXPECT_EQ(record->data.moveSpeed, 5);
    const QImage picture(record->data.file);
    EXPECT_FALSE(picture.isNull()) << "the dialog saved the text's picture";
    // The record's resolution has to be that of the picture on disk, not a default.
    EXPECT_EQ(QSize(record->data.resolutionWidth, record->data.resolutionHeight), picture.size());
    EXPECT_FALSE(QFile::exists(record->fileDes)) << "the caller saves";
}

TEST(Lettermod, NoDialogForAGivenFileAndNoRecordForAnotherSubType)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    bool dialogShown = false;
    // Watches for a dialog that should not appear. It cancels one if found, so that a wrong dialog
    // fails the test instead of blocking it.
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            Cancel(dialog);
        }
    });
    auto record = QuietRecord(loaded->plugin);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Text");
    // Sub type 1 is refused even with an empty file argument, which for sub type 0 would open the
    // dialog.
    EXPECT_EQ(loaded->plugin->CreateIHResourceFile(nullptr, nullptr, "", 1), nullptr);
    QCoreApplication::processEvents(); // the single-shot's chance to find a dialog
    EXPECT_FALSE(dialogShown);
}

// The plug-in object and the text unit edit alike: accepted and saved gives 1, the
// edited record and its new picture; a copy that cannot be saved gives -1 and
// leaves the record and the picture as they were.
TEST(Lettermod, EditsTakeTheCopyOnlyWhenItWasSaved)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    IStagelinkPlugin *plugin = loaded->plugin;
    for (bool throughUnit : {false, true}) {
        for (bool saveable : {true, false}) {
            SCOPED_TRACE(std::string(throughUnit ? "unit" : "plug-in") + (saveable ? ", saveable" : ", unsaveable"));
            auto record = QuietRecord(plugin);
            ASSERT_NE(record, nullptr);
            // Kept before fileDes may be replaced: the record is always stored at this readable
            // path, whatever path it names as its own.
            const QString lmpr = record->fileDes;
            if (!saveable)
                record->fileDes = UnwritablePath();
            record->data.isEmptyText = true; // the dialog renders a picture of its default text
            // Saved after fileDes was set, so the stored record carries the unwritable path too.
            // The unit is given nothing but this file and can learn the path only from it.
            ASSERT_TRUE(record->Save(lmpr));
            // A picture of 7 x 3 pixels is too small to be mistaken for rendered text, so its size
            // alone tells whether the edit replaced it.
            QImage earlier(7, 3, QImage::Format_ARGB32);
            earlier.fill(Qt::red);
            // QImage does not create folders, and no dialog has run yet that might have made this
            // one.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(record->data.file).path()));
            ASSERT_TRUE(earlier.save(record->data.file, "png"));

            std::unique_ptr<Lumo::IHD3DAreaUnit> unit;
            // Points to the record that the edit must change: the test's own for the plug-in
            // object, or the one the unit read from the file.
            Lumo::IHResourceFile *edited = record.get();
            if (throughUnit) {
                unit.reset(plugin->CreateIHD3DAreaUnit(7, QFile::encodeName(lmpr).constData()));
                unit->ParseFile(lmpr);
                // Asked for only after ParseFile, which reads the record in.
                edited = unit->getIHResourceFile();
            }
            AnswerTextDialog(RenameAndOk("Renamed"));
            const int result =
                throughUnit ? unit->Edit() : plugin->EditIHResourceFile(nullptr, edited, nullptr, 0);
            EXPECT_EQ(result, saveable ? 1 : -1);
            EXPECT_EQ(edited->name, saveable ? "Renamed" : "Text");
            // Both ways of editing write to the same picture path, so the test's record serves to
            // find it. The size must be unchanged exactly when the save failed.
            EXPECT_EQ(QImage(record->data.file).size() == earlier.size(), !saveable);
            if (saveable) {
                // Reads the file afresh, to show that the new name reached the disk and not just
                // the object in memory.
                Lumo::HTextResourceFile reread;
                ASSERT_TRUE(reread.Load(lmpr));
                EXPECT_EQ(reread.name, "Renamed");
            }
        }
    }
}

TEST(Lettermod, EditOfARecordOfAnotherKindShowsNoDialog)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // No answer is queued here, so a dialog opened by mistake would block the test. The result 0
    // differs from both 1 for saved and -1 for a failed save.
    Lumo::IHResourceFile plain;
    EXPECT_EQ(loaded->plugin->EditIHResourceFile(nullptr, &plain, nullptr, 0), 0);
    EXPECT_EQ(loaded->plugin->EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
}

// The library renames a text in its file; the area keeps the name it was made
// with. The area's Edit keeps the library's name, unless the operator types another.
TEST(Lettermod, AnAreasEditKeepsTheLibrarysRenameUnlessTheOperatorRenames)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    auto record = QuietRecord(loaded->plugin);
    ASSERT_NE(record, nullptr);
    record->data.isEmptyText = true; // the dialog renders a picture of its default text
    ASSERT_TRUE(QDir().mkpath(QFileInfo(record->data.file).path()));
    // The file has to exist before the unit is made from it and parses it.
    ASSERT_TRUE(record->Save(record->fileDes));
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(
        loaded->plugin->CreateIHD3DAreaUnit(7, QFile::encodeName(record->fileDes).constData()));
    unit->ParseFile(record->fileDes);

    // This answer clicks OK without touching the name field, so a changed name cannot come from
    // the operator.
    EditDialogChecks::ExpectEditKeepsTheLibrarysRename(*unit, [](QDialog *dialog) {
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOk"));
    });

    // Set up before Edit, which blocks until the dialog has been answered.
    ModalDialogs::Closer renamer([](QDialog *dialog) {
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("nameLineEdit"));
        // Selects the whole name, so that the typed letters replace it; otherwise they would be
        // inserted into the old one.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        // The keys go to the window, which passes them to the field that the click has focused.
        for (char c : QByteArray("Typed"))
            QTest::keyClick(dialog->windowHandle(), c);
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOk"));
    });
    EXPECT_EQ(unit->Edit(), 1);
    Lumo::HTextResourceFile stored;
    // The typed name must arrive in both places: the library's file and the area's own record.
    ASSERT_TRUE(stored.Load(record->fileDes));
    EXPECT_EQ(stored.name, "Typed") << "the operator's own name";
    EXPECT_EQ(unit->getIHResourceFile()->name, "Typed");
}
