/*
 * Drives the count picture generator tick by tick at a fixed local time and reads its labels and
 * pictures. Init takes the record and applies texts, font and colours; each TimerSecondChanged
 * then queues an update that runs when events are processed, fills the labels and emits one
 * picture. The generator goes on reading the record between ticks, so a changed setting can show
 * up without another Init.
 */
#include "AreaUnitFixtures.h"

#include "generators/HCreateImgCountDialog.h"
#include "resources/HCountResourceFile.h"

#include <HFontSubstitution.h>
#include <HLanguageHelper.h>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using Lumo::HCountResourceFile;

namespace {

const QDateTime now(QDate(2024, 1, 1), QTime(12, 0, 0));

class HCreateImgCountDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }

    // There is no null check, so a renamed label crashes the test instead of failing it.
    QString Text(const char *label) const { return generator.findChild<QLabel *>(label)->text(); }
    // The window is never shown, so isVisible would be false for every label; isHidden tells
    // whether the label itself was hidden.
    bool Hidden(const char *label) const { return generator.findChild<QLabel *>(label)->isHidden(); }

    // The pictures of the next `ticks` ticks.
    QList<QPixmap> Tick(int ticks = 1)
    {
        QList<QPixmap> pictures;
        const auto connection = QObject::connect(&generator, &HCreateImgCountDialog::UpdateImageDataSingal,
                                                 [&](const QPixmap &picture) { pictures.append(picture); });
        for (int i = 0; i < ticks; ++i)
            generator.TimerSecondChanged();
        // Nothing may arrive before events are processed, as the update is queued and not run
        // inside the call.
        EXPECT_TRUE(pictures.isEmpty()) << "the tick is carried by a queued connection";
        QCoreApplication::processEvents();
        // The slot holds a reference to the local list, so it must be disconnected before the
        // function returns.
        QObject::disconnect(connection);
        return pictures;
    }

    AreaUnitFixtures::FakeLocalTime localTime{now};
    HCountResourceFile count;
    HCreateImgCountDialog generator;
};

} // namespace

TEST_F(HCreateImgCountDialogTest, DayAndTimeTexts)
{
    struct Case {
        const char *name;
        bool countUp;
        qint64 targetFromNow;
        bool day, hour, min, sec;
        int showFormat;
        const char *wantDay;
        const char *wantTime;
    };
    const qint64 ahead = 86400 + 2 * 3600 + 3 * 60 + 4;
    // Counting down stops at zero, but counting up to a moment still ahead gives negative parts:
    // -100000 s is -1 day, -3 hours, -46 minutes and -40 seconds, each division cutting towards
    // zero. With minutes hidden, the seconds hold all that is left after the whole hours, so 7199
    // gives 1 hour and 3599 s. Colons stand only between shown units, as in 26:03.
    const Case cases[] = {
        {"down, every unit", false, ahead, true, true, true, true, 0, "1day", "02hour03min04sec"},
        {"down, colons", false, ahead, true, true, true, true, 1, "1day", "02:03:04"},
        {"down, hours and minutes in colons", false, ahead, false, true, true, false, 1, "", "26:03"},
        {"down, target passed", false, -50, true, true, true, true, 0, "0day", "00hour00min00sec"},
        {"up, target ahead", true, 100000, true, true, true, true, 0, "-1day", "-3hour-46min-40sec"},
        {"hours only, not reduced by days", false, 125 * 3600, false, true, false, false, 0, "", "125hour"},
        {"hours and seconds", false, 3599, false, true, false, true, 0, "", "00hour3599sec"},
        {"hours and seconds past an hour", false, 7199, false, true, false, true, 0, "", "01hour3599sec"},
        {"no unit", false, ahead, false, false, false, false, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &data = count.data;
        data.isCount = c.countUp;
        data.currentDate = now.addSecs(c.targetFromNow);
        data.selectDay = c.day;
        data.selectHour = c.hour;
        data.selectMin = c.min;
        data.selectSec = c.sec;
        data.showFormat = c.showFormat;
        generator.Init(&count, false);
        // The same generator is started anew for each case, and exactly one picture shows that
        // repeated Init calls do not add up to several updates per tick.
        ASSERT_EQ(Tick().size(), 1);
        EXPECT_EQ(Text("labelDay"), c.wantDay);
        EXPECT_EQ(Text("labelDay_2"), c.wantDay);
        EXPECT_EQ(Text("labelTime"), c.wantTime);
        EXPECT_EQ(Text("labelTime_2"), c.wantTime);
        EXPECT_EQ(Hidden("labelDay_2"), !c.day);
        EXPECT_EQ(Hidden("labelTime_2"), !(c.hour || c.min || c.sec));
        EXPECT_FALSE(Hidden("labelDay")) << "the single line keeps its labels";
    }
}

TEST_F(HCreateImgCountDialogTest, InitAppliesTipsFontAndColours)
{
    count.data.tipsText = "Opening in";
    count.data.selectTextColor = QColor(255, 255, 0);
    // No tick follows, so these texts and styles must come from Init itself.
    generator.Init(&count, false);
    EXPECT_EQ(Text("labelfixedText"), "Opening in");
    EXPECT_EQ(Text("labelfixedText_2"), "Opening in");
    EXPECT_EQ(generator.findChild<QLabel *>("labelTime")->styleSheet(), "color:rgba(255, 255, 0, 255);");
    EXPECT_EQ(generator.findChild<QLabel *>("labelTime")->font(), count.data.selectedFont);
    EXPECT_EQ(generator.findChild<QWidget *>("multiLineWidgetMainShow")->styleSheet(),
              "background-color:rgba(0, 0, 0, 0);");
}

TEST_F(HCreateImgCountDialogTest, MultiLinePictureStacksTheTexts)
{
    count.data.tipsText = "Opening in";
    count.data.currentDate = now.addSecs(90000);
    count.data.isCount = false;
    count.data.multiLineChecked = false;
    generator.Init(&count, false);
    const QList<QPixmap> single = Tick();
    // Init is not called again: the choice between one line and several is read when the picture
    // is made.
    count.data.multiLineChecked = true;
    const QList<QPixmap> stacked = Tick();
    ASSERT_EQ(single.size(), 1);
    ASSERT_EQ(stacked.size(), 1);
    EXPECT_FALSE(single[0].isNull());
    // Tips, day and time stand below each other here, hence more than twice the height of the
    // single line.
    EXPECT_GT(stacked[0].height(), single[0].height() * 2);
}

TEST_F(HCreateImgCountDialogTest, EveryTickGivesOnePicture)
{
    generator.Init(&count, false);
    // The three ticks are queued before any of them runs, and they must not be merged into one.
    EXPECT_EQ(Tick(3).size(), 3);
}

TEST_F(HCreateImgCountDialogTest, ReleasedGeneratorIgnoresQueuedTicks)
{
    generator.Init(&count, false);
    generator.TimerSecondChanged();
    // One tick is already queued at this point and Tick sends another; neither may give a picture
    // after the release.
    generator.Release();
    EXPECT_TRUE(Tick().isEmpty());
}

TEST_F(HCreateImgCountDialogTest, UnitWordsFollowTheLanguage)
{
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
    language->SetTranslationFolder(qEnvironmentVariable("LUMO_APP_DIR") + "/translations");
    // The language helper is shared by the whole process, so the test must end by going back to
    // English or later tests would read Chinese words.
    ASSERT_TRUE(language->SetLanguage("zh_CN"));
    count.data.isCount = false;
    count.data.currentDate = now.addSecs(86400 + 2 * 3600 + 3 * 60 + 4);
    generator.Init(&count, false);
    Tick();
    EXPECT_EQ(Text("labelDay"), QString::fromUtf8("1天"));
    EXPECT_EQ(Text("labelTime"), QString::fromUtf8("02时03分04秒"));
    // The colon format uses no unit words, so its text is the same in each language.
    count.data.showFormat = 1;
    Tick();
    EXPECT_EQ(Text("labelTime"), "02:03:04");
    language->SetLanguage("en");
}
