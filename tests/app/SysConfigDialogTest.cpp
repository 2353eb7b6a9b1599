/*
 * Drives the settings dialog through its widgets and checks the record it gives back and the
 * start-up entry it writes. Most tests fill an HSysConfigInfo and pass it to Accepted, which
 * builds the dialog, applies an optional edit, clicks OK and returns the resulting record. Widgets
 * are found by object name through Child, so renaming one in the dialog breaks these tests. The
 * start-up entry is a real file that outlives the dialog, so the fixture removes it after each
 * test.
 */
#include "HAutostartEntry.h"
#include "SysConfigDialog.h"

#include "ChineseCatalogues.h"
#include "ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using Lumo::HSysConfigInfo;

namespace {

// A missing child is reported by name but does not end the test, and the callers here use the
// pointer at once.
template<class T>
T *Child(QWidget &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Opens the dialog on the record, presses OK and gives what it stored.
HSysConfigInfo Accepted(const HSysConfigInfo &stored, const std::function<void(SysConfigDialog &)> &edit = {})
{
    // The edit runs before the dialog is executed, so it sees the widgets as the constructor left
    // them. The result 1 is QDialog::Accepted.
    SysConfigDialog dialog(stored, nullptr);
    if (edit)
        edit(dialog);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Child<QPushButton>(dialog, "pushButtonOk")->click(); }), 1);
    return dialog.GetSysConfigInfo();
}

class SysConfigDialogTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so an entry left by one test cannot change what the next one
    // finds.
    void TearDown() override { HAutostartEntry::Remove(QCoreApplication::applicationName()); }
};

} // namespace

TEST_F(SysConfigDialogTest, StoredValuesComeBackAsTheBoxesShowThem)
{
    struct Case {
        const char *name;
        std::function<void(HSysConfigInfo &)> store;
        std::function<void(const HSysConfigInfo &)> check;
    };
    // Values the boxes cannot show come back changed: a frame rate of 100 as 60 and 0 as 20, 21
    // screens as 20, a fade time of 2.04 as 2.0 with its one decimal. An anti-aliasing index of 9
    // comes back as -1, which is what a QComboBox gives when nothing is selected.
    const Case cases[] = {
        {"frame rate 45", [](HSysConfigInfo &i) { i.frameRate = 45; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.frameRate, 45u); }},
        {"frame rate above the box", [](HSysConfigInfo &i) { i.frameRate = 100; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.frameRate, 60u); }},
        {"frame rate 0", [](HSysConfigInfo &i) { i.frameRate = 0; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.frameRate, 20u); }},
        {"screens 21", [](HSysConfigInfo &i) { i.maxScreenCount = 21; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.maxScreenCount, 20); }},
        {"screens 0", [](HSysConfigInfo &i) { i.maxScreenCount = 0; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.maxScreenCount, 1); }},
        {"fade 2.04", [](HSysConfigInfo &i) { i.fadeTime = 2.04f; }, [](const HSysConfigInfo &i) { EXPECT_FLOAT_EQ(i.fadeTime, 2.0f); }},
        {"fade 0", [](HSysConfigInfo &i) { i.fadeTime = 0; }, [](const HSysConfigInfo &i) { EXPECT_FLOAT_EQ(i.fadeTime, 0.1f); }},
        {"anti-aliasing 3", [](HSysConfigInfo &i) { i.antiAliasingIndex = 3; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.antiAliasingIndex, 3); }},
        {"anti-aliasing 9", [](HSysConfigInfo &i) { i.antiAliasingIndex = 9; }, [](const HSysConfigInfo &i) { EXPECT_EQ(i.antiAliasingIndex, -1); }},
        {"main windows and split screen forced on",
         [](HSysConfigInfo &i) { i.mainWindowsEnabled = false; i.splitScreenEnabled = false; },
         [](const HSysConfigInfo &i) { EXPECT_TRUE(i.mainWindowsEnabled && i.splitScreenEnabled); }},
        {"fields it does not edit pass through",
         [](HSysConfigInfo &i) { i.savedVolume = 17; i.playMode = 2; },
         [](const HSysConfigInfo &i) { EXPECT_EQ(i.savedVolume, 17); EXPECT_EQ(i.playMode, 2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps the others at their defaults, so a failure belongs to
        // the one field stored.
        HSysConfigInfo stored;
        c.store(stored);
        c.check(Accepted(stored));
    }
}

TEST_F(SysConfigDialogTest, AnUnsetFrameRateHidesTheBoxButKeepsItsValue)
{
    HSysConfigInfo stored;
    stored.frameRateUnset = true;
    stored.frameRate = 30;
    // The edit only looks: OK must hand back both the flag and the 30 of the hidden box.
    const HSysConfigInfo result = Accepted(stored, [](SysConfigDialog &dialog) {
        EXPECT_FALSE(Child<QCheckBox>(dialog, "chkFrameRate")->isChecked());
        EXPECT_TRUE(Child<QSpinBox>(dialog, "spinBoxFrameRate")->isHidden());
    });
    EXPECT_TRUE(result.frameRateUnset);
    EXPECT_EQ(result.frameRate, 30u);
}

TEST_F(SysConfigDialogTest, FadingOffDisablesTheTimeThatIsStillWrittenBack)
{
    HSysConfigInfo stored;
    stored.fadeEnabled = 0;
    stored.fadeTime = 1.26f;
    const HSysConfigInfo result = Accepted(stored, [](SysConfigDialog &dialog) {
        EXPECT_FALSE(Child<QDoubleSpinBox>(dialog, "doubleSpinBox")->isEnabled());
        // The click turns fading on, so fadeEnabled goes from 0 to 1. The time was set while its
        // box was disabled and still comes back, rounded to one decimal: 1.26 as 1.3.
        Child<QCheckBox>(dialog, "chkFade")->click();
        EXPECT_TRUE(Child<QDoubleSpinBox>(dialog, "doubleSpinBox")->isEnabled());
    });
    EXPECT_EQ(result.fadeEnabled, 1);
    EXPECT_FLOAT_EQ(result.fadeTime, 1.3f);
}

TEST_F(SysConfigDialogTest, PoweredUpWritesAQuotedStartUpEntryAndUncheckedRemovesIt)
{
    const QString name = QCoreApplication::applicationName();
    HSysConfigInfo stored;
    stored.autoStartup = true;
    // The returned record is not needed here; pressing OK is what writes the entry.
    Accepted(stored);
    QFile entry(HAutostartEntry::FilePath(name));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The expected line is built with ExecValue itself, so this proves that the value reaches the
    // file; the quoting has its own test below.
    EXPECT_TRUE(text.contains("Exec=" + HAutostartEntry::ExecValue(QCoreApplication::applicationFilePath())));
    entry.close();

    // The file from the first half is still there, so its absence afterwards shows that OK with
    // the box unchecked removes it.
    stored.autoStartup = false;
    Accepted(stored);
    EXPECT_FALSE(QFile::exists(HAutostartEntry::FilePath(name)));
}

TEST_F(SysConfigDialogTest, ExecValuesQuoteBlanksAndEscapeWhatTheRulesReserve)
{
    EXPECT_EQ(HAutostartEntry::ExecValue("/opt/My Apps/Lumaris"), "\"/opt/My Apps/Lumaris\"");
    // Unescaped, the input is /a"b$c%d and the result "/a\\"b\\$c%%d" with its outer quotes. The
    // quote and the dollar each get a backslash, itself doubled because desktop entry strings have
    // their own escapes, and the percent sign is doubled because a single one starts a field code.
    EXPECT_EQ(HAutostartEntry::ExecValue("/a\"b$c%d"), "\"/a\\\\\"b\\\\$c%%d\"");
}

TEST_F(SysConfigDialogTest, CancelAndTheTitleBarChangeNothing)
{
    const QString name = QCoreApplication::applicationName();
    HSysConfigInfo stored;
    stored.autoStartup = true;
    stored.frameRate = 40;
    // One dialog is executed twice, first left by Cancel and then by the title bar button; both
    // give 0, QDialog::Rejected. The edits differ from the record, so the 40 at the end shows that
    // 50 was not taken over.
    SysConfigDialog dialog(stored, nullptr);
    Child<QCheckBox>(dialog, "chkAutoStartup")->setChecked(false);
    Child<QSpinBox>(dialog, "spinBoxFrameRate")->setValue(50);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Child<QPushButton>(dialog, "pushButtonCancel")->click(); }), 0);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [&] { Child<QToolButton>(dialog, "closeBtn")->click(); }), 0);
    EXPECT_EQ(dialog.GetSysConfigInfo().frameRate, 40u);
    EXPECT_FALSE(QFile::exists(HAutostartEntry::FilePath(name)));
}

TEST_F(SysConfigDialogTest, TheToolButtonsChooseThePage)
{
    SysConfigDialog dialog(HSysConfigInfo(), nullptr);
    QToolButton *general = Child<QToolButton>(dialog, "generalSetToolBtn");
    QToolButton *decoding = Child<QToolButton>(dialog, "decodingSetToolBtn");
    // Neither button is checked at first; from the first click on, checking one unchecks the
    // other.
    EXPECT_FALSE(general->isChecked() || decoding->isChecked());
    decoding->click();
    EXPECT_TRUE(decoding->isChecked());
    EXPECT_FALSE(general->isChecked());
    EXPECT_EQ(Child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 1);
    general->click();
    EXPECT_FALSE(decoding->isChecked());
}

TEST_F(SysConfigDialogTest, TextsShowInChinese)
{
    // The catalogues are loaded before the dialog is built, so that its texts can be translated as
    // they are set. A failed load ends the test here instead of showing up as five wrong texts.
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    SysConfigDialog dialog(HSysConfigInfo(), nullptr);
    EXPECT_EQ(Child<QToolButton>(dialog, "generalSetToolBtn")->text(), QString::fromUtf8("常规设置"));
    EXPECT_EQ(Child<QCheckBox>(dialog, "chkMuteBlackScreen")->text(), QString::fromUtf8("黑屏时静音"));
    EXPECT_EQ(Child<QCheckBox>(dialog, "chkUseHardCodec")->text(), QString::fromUtf8("启用硬件解码"));
    EXPECT_EQ(Child<QPushButton>(dialog, "pushButtonOk")->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(Child<QPushButton>(dialog, "pushButtonCancel")->text(), QString::fromUtf8("取消"));
}
