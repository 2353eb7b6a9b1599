// The document setting dialog: visibility by sub-type, the resolution boxes, the
// multiple's 0 rule, OK's save and "Edit Document".
#include "ChineseCatalogues.h"
#include "HWpsEffectWidget.h"
#include "HWpsSettingDialog.h"

#include "DocumentFixtures.h"

#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TitleBarChecks.h"

#include "resources/HWpsResourceFile.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using DocumentFixtures::Record;
using DocumentFixtures::UrlCatcher;
using DocumentFixtures::WriteFile;
using Lumo::HWpsResourceFile;

namespace {

// Reads the record back from its description file, so the tests check what OK wrote to disk and
// not the copy in memory. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value; after a failed load the caller gets a record that was not filled.
HWpsResourceFile Saved(const HWpsResourceFile &record)
{
    HWpsResourceFile saved;
    EXPECT_TRUE(saved.Load(record.fileDes));
    return saved;
}

// Goes through the real button, so the dialog's own OK handling runs, including the save.
void ClickOk(HWpsSettingDialog &dialog)
{
    dialog.findChild<QPushButton *>("pushButtonOk")->click();
}

} // namespace

// SetData succeeds only while the thumbnail file can be shown; a record that points to a missing
// one is refused with false.
TEST(HWpsEffectWidget, AnOfficeFileShowsItsThumbnailOrNothing)
{
    HWpsResourceFile record = Record(0);
    HWpsEffectWidget preview;
    ASSERT_TRUE(preview.SetData(&record));
    EXPECT_EQ(preview.size(), QSize(400, 300)) << "the thumbnail at the recorded resolution";
    record.data.thumbnail = TestEnvironment::TempRoot() + "/missing.png";
    EXPECT_FALSE(preview.SetData(&record));
}

// Only spreadsheets, sub-type 1, offer a resolution, and only sub-types 0 and 1 can be edited as a
// document.
TEST(HWpsSettingDialog, ControlsBySubType)
{
    const struct {
        int subType;
        bool resolution;
        bool editDocument;
    } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {3, false, false}};
    for (const auto &c : cases) {
        HWpsResourceFile record = Record(c.subType);
        HWpsSettingDialog dialog;
        ASSERT_TRUE(dialog.Init(&record));
        // The dialog is never shown, so isVisible would be false for every child. isHidden tells
        // whether the control itself was hidden.
        EXPECT_EQ(!dialog.findChild<QWidget *>("resolutionWidget")->isHidden(), c.resolution) << c.subType;
        EXPECT_EQ(!dialog.findChild<QToolButton *>("editDocBtn")->isHidden(), c.editDocument) << c.subType;
        EXPECT_EQ(dialog.findChild<QToolButton *>("editDocBtn")->text(), "Edit Document");
    }
}

// The dialog's class comes from this library, its title bar from another.
TEST(HWpsSettingDialog, TheTitleBarConnectsQuietlyAndACloseRejectsOnce)
{
    HWpsResourceFile record = Record(1);
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    TitleBarChecks::ExpectQuietCloseRejectingOnce(dialog);
}

// The limits are applied when editing ends, not while a value is being set: 5000 becomes 4096, 100
// becomes 300 and 1920 stays.
TEST(HWpsSettingDialog, ResolutionBoxesAreKeptWithin300To4096)
{
    HWpsResourceFile record = Record(1);
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    auto *width = dialog.findChild<QSpinBox *>("widthSpinBox");
    for (const auto &c : {std::pair<int, int>{5000, 4096}, {100, 300}, {1920, 1920}}) {
        width->setValue(c.first);
        // setValue does not emit editingFinished, so the test does it in place of a user leaving
        // the box.
        emit width->editingFinished();
        EXPECT_EQ(width->value(), c.second) << c.first;
    }
}

// A recorded multiple of 0 already shows as 1 after Init, and OK saves what the box shows, so the
// 0 never returns to disk.
TEST(HWpsSettingDialog, NewRecordSavesItsPageSizeAndAMultipleOfZeroAsOne)
{
    HWpsResourceFile record = Record(2);
    record.data.moveSpeedMultiple = 0;
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_DOUBLE_EQ(dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxSpeedX")->value(), 1.0);
    // The click has to arrive while the dialog is running, so it is passed as a callback and the
    // dialog's result comes back for comparison.
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { ClickOk(dialog); }), QDialog::Accepted);
    const HWpsResourceFile saved = Saved(record);
    EXPECT_EQ(saved.data.clipRectW, 500);
    EXPECT_EQ(saved.data.clipRectH, 500);
    EXPECT_FLOAT_EQ(saved.data.moveSpeedMultiple, 1.0f);
}

// Each box is taken over by itself: the width changes to 1920, while a height of 0 counts as not
// given and the saved 500 stays.
TEST(HWpsSettingDialog, OkTakesTheSpreadsheetResolution)
{
    HWpsResourceFile record = Record(1);
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(ModalDialogs::ExecWith(dialog,
                                     [&] {
                                         dialog.findChild<QSpinBox *>("widthSpinBox")->setValue(1920);
                                         // No editingFinished follows this setValue, so the 0
                                         // reaches OK without being raised to 300 first.
                                         dialog.findChild<QSpinBox *>("heightSpinBox")->setValue(0);
                                         ClickOk(dialog);
                                     }),
              QDialog::Accepted);
    EXPECT_EQ(Saved(record).data.clipRectW, 1920);
    EXPECT_EQ(Saved(record).data.clipRectH, 500) << "an empty box leaves its field";
}

// The record's sub-type alone does not decide. Both crafted records claim to be sub-type 0 but
// point to files that could be run, so the count must stay at the 1 from the real document.
TEST(HWpsSettingDialog, EditDocumentOpensOnlyAnOfficeDocumentOfTheKind)
{
    UrlCatcher catcher;
    HWpsResourceFile word = Record(0);
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&word));
    dialog.findChild<QToolButton *>("editDocBtn")->click();
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().toLocalFile(), QFileInfo(word.data.file).canonicalFilePath());

    for (const char *name : {"run.sh", "start.desktop"}) {
        HWpsResourceFile crafted = Record(0, WriteFile(name, "#!/bin/sh\n"));
        HWpsSettingDialog other;
        ASSERT_TRUE(other.Init(&crafted));
        other.findChild<QToolButton *>("editDocBtn")->click();
        EXPECT_EQ(catcher.opened.size(), 1) << name;
    }
}

TEST(HWpsSettingDialog, TextsShowInChinese)
{
    // The catalogues are installed before the dialog is built, so its texts are already translated
    // when they are set, and they stay installed until the dialog is gone.
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    HWpsResourceFile record = Record(1);
    HWpsSettingDialog dialog;
    ASSERT_TRUE(dialog.Init(&record));
    EXPECT_EQ(dialog.findChild<QToolButton *>("editDocBtn")->text(), QString::fromUtf8("编辑文档"));
    EXPECT_EQ(dialog.findChild<QLabel *>("labelReso")->text(), QString::fromUtf8("文档分辨率："));
    EXPECT_EQ(dialog.findChild<QPushButton *>("pushButtonOk")->text(), QString::fromUtf8("确定"));
}
