// The image setting dialog: binding a record, the controls' corrections, OK's
// save through a copy, and the image unit's edit.
#include "ChineseCatalogues.h"
#include "EditDialogChecks.h"
#include "HD3DImageAreaUnit.h"
#include "HImageEffectWidget.h"
#include "HImageSettingDialog.h"
#include "PictureFixtures.h"

#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TitleBarChecks.h"

#include "resources/HImageResourceFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using Lumo::HImageResourceFile;

namespace {

// Drives the image setting dialog as an operator would and checks what reaches the record in
// memory and its file on disk. Record builds a record without saving it, Init binds it to the
// dialog, and ExecWith runs the dialog while a callback works its controls; Saved then loads the
// file for comparison. The unit tests save the record first, since ParseFile reads it from disk,
// and go through Edit, which opens the dialog itself. Anything that opens a modal window needs its
// closer or callback in place beforehand, or the call would wait for a user.
HImageResourceFile Record(const QString &picture = PictureFixtures::WritePicture("shown.png", QSize(1920, 1080)))
{
    HImageResourceFile record;
    // A new id gives each record a file of its own, so a test can take the file's presence or
    // absence as the work of its own dialog.
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.name = "Lobby";
    record.fileDes = TestEnvironment::TempRoot() + "/" + record.id + ".lmpr";
    record.data.file = picture;
    record.data.resolutionWidth = 1920;
    record.data.resolutionHeight = 1080;
    // The name that goes with effect 0; the tests change effectInt alone and watch whether OK
    // brings the name into line.
    record.data.effects = "default";
    return record;
}

HImageResourceFile Saved(const HImageResourceFile &record)
{
    HImageResourceFile saved;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failed load the caller goes on with whatever the record then holds.
    EXPECT_TRUE(saved.Load(record.fileDes));
    return saved;
}

void ClickOk(HImageSettingDialog &dialog)
{
    // click() runs the connected slots before it returns, so the save is over by the time this
    // does. It has to happen while the dialog is executing for the result to reach ExecWith.
    dialog.findChild<QPushButton *>("pushButtonOk")->click();
}

} // namespace

TEST(HImageEffectWidget, ShowsTheOptimisedCopyWhenThereIsOne)
{
    HImageResourceFile record = Record(PictureFixtures::WritePicture("original.png", QSize(300, 200)));
    HImageEffectWidget preview;
    ASSERT_TRUE(preview.SetData(&record));
    EXPECT_EQ(preview.size(), QSize(300, 200));
    // The copy has another size than the original, so the preview's size tells which of the two it
    // loaded. The same widget is bound twice, so a second SetData must also replace the first
    // picture.
    record.data.optimizePath = PictureFixtures::WritePicture("optimised.png", QSize(150, 100));
    ASSERT_TRUE(preview.SetData(&record));
    EXPECT_EQ(preview.size(), QSize(150, 100));
    EXPECT_EQ(preview.styleSheet(), "background-color: rgb(0, 0, 0);");
}

TEST(HImageSettingDialog, InitShowsTheRecordAndCorrectsTheSpeed)
{
    HImageResourceFile record = Record();
    // A speed the box does not end up showing: Init selects 5 instead, and OK then saves that 5
    // although nobody touched the control.
    record.data.moveSpeed = 12;
    record.data.effectInt = 1;
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(dialog.findChild<QLabel *>("labelReso")->text(), "1920 * 1080");
    EXPECT_EQ(dialog.findChild<QLabel *>("nameLabel")->text(), "Lobby");
    EXPECT_EQ(dialog.findChild<QComboBox *>("comboBoxSpeed")->currentText(), "5");
    // isHidden and not isVisible: the dialog has not been shown yet, so no child is visible,
    // whereas isHidden tells whether the control itself was hidden.
    EXPECT_FALSE(dialog.findChild<QComboBox *>("comboBoxSpeed")->isHidden()) << "a moving effect offers the speed";
    // The preview's size is not the picture's exact proportion: 1920 by 1080 brought to 760 wide
    // would be 427.5 high.
    EXPECT_EQ(dialog.findChild<QWidget *>("widgetEffect")->size(), QSize(760, 430));
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { ClickOk(dialog); }), QDialog::Accepted);
    EXPECT_EQ(Saved(record).data.moveSpeed, 5);
}

// The dialog's class comes from this library, its title bar from another.
TEST(HImageSettingDialog, TheTitleBarConnectsQuietlyAndACloseRejectsOnce)
{
    HImageResourceFile record = Record();
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    TitleBarChecks::ExpectQuietCloseRejectingOnce(dialog);
}

// OK writes back what Init read, passed through the controls, even untouched.
TEST(HImageSettingDialog, OkSavesTheValuesAsTheControlsHoldThem)
{
    // The multiple passes through a spin box, which limits it to its range: 0 becomes 0.01 and 250
    // becomes 100. The effect's name is derived from its number, so 2 turns the recorded "default"
    // into "MoveRight"; 7 has no name to give, so number and old name both stay.
    const struct {
        int effect;
        float multiple;
        int savedEffect;
        QString savedEffects;
        float savedMultiple;
    } cases[] = {
        {0, 1.0f, 0, "default", 1.0f},    // untouched: saved and accepted
        {2, 0.0f, 2, "MoveRight", 0.01f}, // the box's least multiple
        {2, 250.0f, 2, "MoveRight", 100.0f},
        {7, 1.0f, 7, "default", 1.0f}, // unknown effects are kept, their name left
    };
    for (const auto &c : cases) {
        HImageResourceFile record = Record();
        record.data.effectInt = c.effect;
        record.data.moveSpeedMultiple = c.multiple;
        HImageSettingDialog dialog;
        ASSERT_TRUE(dialog.Init(&record));
        EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { ClickOk(dialog); }), QDialog::Accepted) << c.effect;
        const HImageResourceFile saved = Saved(record);
        EXPECT_EQ(saved.data.effectInt, c.savedEffect);
        EXPECT_EQ(saved.data.effects, c.savedEffects) << c.effect;
        // Compared with a float's tolerance, as the value goes from float to the box's double and
        // back.
        EXPECT_FLOAT_EQ(saved.data.moveSpeedMultiple, c.savedMultiple) << c.multiple;
        EXPECT_EQ(record.data.effectInt, c.savedEffect) << "the record holds what was saved";
    }
}

TEST(HImageSettingDialog, EffectChoiceDrivesThePreviewAndTheSpeedControls)
{
    HImageResourceFile record = Record(PictureFixtures::WritePicture("wide.png", QSize(760, 300)));
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    auto *speed = dialog.findChild<QComboBox *>("comboBoxSpeed");
    EXPECT_TRUE(speed->isHidden()) << "immediate show has no speed";
    dialog.findChild<QComboBox *>("comboBoxEffect")->setCurrentIndex(1);
    EXPECT_FALSE(speed->isHidden());
    // Fixes the speed, so that the durations below do not depend on what Init selected.
    speed->setCurrentIndex(0);
    auto *move = dialog.findChild<HImageEffectWidget *>("widgetEffect")->findChild<QPropertyAnimation *>();
    ASSERT_NE(move, nullptr);
    // The figure fits 760 pixels at 60 pixels a second: 12666.7 ms, cut to whole milliseconds.
    // Doubling the multiple halves it to 6333.3, cut to 6333.
    EXPECT_EQ(move->duration(), 12666);
    dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxSpeedX")->setValue(2.0);
    EXPECT_EQ(move->duration(), 6333);
}

TEST(HImageSettingDialog, FailedSaveEndsRejectedAndLeavesTheRecord)
{
    HImageResourceFile record = Record();
    // Tests run as root, who may write into read-only folders: the record's folder is a regular file.
    const QString notAFolder = PictureFixtures::WriteFile("plain", "x");
    record.fileDes = notAFolder + "/record.lmpr";
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(ModalDialogs::ExecWith(dialog,
                                     [&] {
                                         // Moves the control away from the record's effect 0, so a
                                         // dialog that wrote to the record before its save
                                         // succeeded would leave 3 behind.
                                         dialog.findChild<QComboBox *>("comboBoxEffect")->setCurrentIndex(3);
                                         ClickOk(dialog);
                                     }),
              QDialog::Rejected);
    EXPECT_EQ(record.data.effectInt, 0);
    EXPECT_EQ(record.data.effects, "default");
}

TEST(HImageSettingDialog, CancelChangesNothing)
{
    HImageResourceFile record = Record();
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(ModalDialogs::ExecWith(dialog,
                                     [&] {
                                         dialog.findChild<QComboBox *>("comboBoxEffect")->setCurrentIndex(4);
                                         dialog.findChild<QPushButton *>("pushButtonCancel")->click();
                                     }),
              QDialog::Rejected);
    EXPECT_EQ(record.data.effectInt, 0);
    // The test never saves the record itself, so a file here could only come from the dialog.
    EXPECT_FALSE(QFile::exists(record.fileDes));
}

TEST(HImageSettingDialog, UnreadablePictureIsRefusedWithTips)
{
    HImageResourceFile record = Record(PictureFixtures::WriteFile("broken.png", "not a picture"));
    // A path at which the test writes nothing, so there is no thumbnail to show in place of the
    // broken picture either.
    record.data.thumbnail = TestEnvironment::TempRoot() + "/no-thumbnail.png";
    // Must exist before Init, which puts up the tips box itself and does not come back until that
    // is closed.
    ModalDialogs::Closer closer;
    HImageSettingDialog dialog;
    EXPECT_FALSE(dialog.Init(&record));
    EXPECT_EQ(closer.Seen(), QStringList{"HMessageBox"});
}

TEST(HD3DImageAreaUnit, EditOfAnUnshowablePictureOpensNoDialog)
{
    HImageResourceFile record = Record(PictureFixtures::WriteFile("broken.png", "not a picture"));
    record.data.thumbnail = TestEnvironment::TempRoot() + "/no-thumbnail.png";
    ASSERT_TRUE(record.Save(record.fileDes));
    Lumo::HD3DImageAreaUnit unit(1, QFile::encodeName(record.fileDes).constData());
    unit.ParseFile(record.fileDes);
    ModalDialogs::Closer closer;
    // 0 stands for an edit that changed nothing; an accepted one returns 1, as the next test
    // shows.
    EXPECT_EQ(unit.Edit(), 0);
    EXPECT_EQ(closer.Seen(), QStringList{"HMessageBox"}) << "only the tips, no setting dialog";
}

TEST(HD3DImageAreaUnit, EditAcceptedSavesTheUnitsRecord)
{
    HImageResourceFile record = Record();
    ASSERT_TRUE(record.Save(record.fileDes));
    Lumo::HD3DImageAreaUnit unit(1, QFile::encodeName(record.fileDes).constData());
    unit.ParseFile(record.fileDes);
    // Edit creates the dialog and blocks in it, so the test cannot reach it directly: the closer
    // is handed the open dialog and works its controls from inside.
    ModalDialogs::Closer okClicker([](QDialog *dialog) {
        dialog->findChild<QComboBox *>("comboBoxEffect")->setCurrentIndex(3);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    });
    EXPECT_EQ(unit.Edit(), 1);
    EXPECT_EQ(okClicker.Seen(), QStringList{"HImageSettingDialog"});
    // The local record serves here just for its path. The edit has to arrive both in the file and
    // in the unit's own copy, checked next; effect 3 is saved under the name "MoveUp".
    EXPECT_EQ(Saved(record).data.effects, "MoveUp");
    EXPECT_EQ(unit.getIHResourceFile()->Data()->effectInt, 3);
}

TEST(HImageSettingDialog, TextsShowInChinese)
{
    // Made before the dialog and kept to the end of the test, so the translations are in place
    // when the dialog sets its texts.
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    HImageResourceFile record = Record();
    HImageSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(dialog.findChild<QLabel *>("label_4")->text(), QString::fromUtf8("图片分辨率："));
    EXPECT_EQ(dialog.findChild<QComboBox *>("comboBoxEffect")->itemText(0), QString::fromUtf8("立即显示"));
    EXPECT_EQ(dialog.findChild<QPushButton *>("pushButtonOk")->text(), QString::fromUtf8("确定"));
}

TEST(HD3DImageAreaUnit, AnEditKeepsTheLibrarysRename)
{
    HImageResourceFile record = Record();
    record.name = "pic.png";
    ASSERT_TRUE(record.Save(record.fileDes));
    Lumo::HD3DImageAreaUnit unit(1, QFile::encodeName(record.fileDes).constData());
    unit.ParseFile(record.fileDes);
    EditDialogChecks::ExpectEditKeepsTheLibrarysRename(unit, EditDialogChecks::NextEffectThenOk());
    // The record was saved with effect 0, so the 2 on disk comes from the edits; keeping the
    // library's name must not cost the fields the operator changed.
    EXPECT_EQ(Saved(record).data.effectInt, 2) << "the edit's own fields went in too";
}

TEST(HD3DImageAreaUnit, AnEditShowsTheLibrarysName)
{
    HImageResourceFile record = Record();
    record.name = "pic.png";
    ASSERT_TRUE(record.Save(record.fileDes));
    Lumo::HD3DImageAreaUnit unit(1, QFile::encodeName(record.fileDes).constData());
    unit.ParseFile(record.fileDes);
    // nameLabel is the label in which the dialog shows the record's name; the shared check finds
    // it by this object name.
    EditDialogChecks::ExpectEditShowsTheLibrarysName(unit, "nameLabel");
}
