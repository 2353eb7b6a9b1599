// The playlist's attribute panel, driven as an operator does: shown active,
// focus given, values typed.
#include "AreaPanelFixtures.h"

#include "HPlayingListAreaAttribute.h"
#include "HPlayingListAreaStateModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;

namespace {

// Fills a playlist area's state, pushes it into the attribute panel with a refresh, works the
// child controls found by object name, and then reads both what the controls show and which
// records left through the panel's signals. The fixture's state and panel are shared by the
// helpers, and googletest builds them anew for each test. A spy made after the refresh counts only
// what the later action sends.
constexpr int kAreaId = 21;

class PlaylistPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.areaId = kAreaId;
        state.offsetX = 400;
        state.offsetY = 350;
        state.width = 640;
        state.height = 360;
        state.volume = 60;
        state.listDuration = 90000;
        state.sourceHeight = 1080;
        // A fatal failure here keeps the test body from running, so no test types into a window
        // that never became active.
        ASSERT_TRUE(ShowActive(panel));
    }

    // The same record goes in as both state arguments; the first-refresh test passes null as the
    // last one instead.
    void Refresh() { panel.RefreshInfo("Lobby loop", &state, &state); }

    template<class Control>
    Control *Find(const char *name) { return panel.findChild<Control *>(name); }

    const HPlayingListAreaStateModel &Sent(const QSignalSpy &spy, int i)
    {
        // The spy keeps only the pointer from the signal's second argument, so the record must
        // still exist when it is read. The cast is unchecked and relies on the panel sending
        // playlist records.
        return *static_cast<HPlayingListAreaStateModel *>(spy[i][1].value<Lumo::IHAreaStateModel *>());
    }

    HPlayingListAreaAttribute panel;
    HPlayingListAreaStateModel state;
};

TEST_F(PlaylistPanelTest, AFirstRefreshWritesEvenDefaultValues)
{
    HPlayingListAreaStateModel zero;
    zero.areaId = kAreaId;
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    // Without this 35, a refresh that skipped fields equal to their defaults would still pass, as
    // the volume box could already stand at 0.
    Find<QSpinBox>("spinBoxVolume")->setValue(35); // as a stale value would be
    panel.RefreshInfo("Lobby loop", &zero, nullptr);
    // The box shows the stored offset less 300, so a stored 0 reads -300.
    EXPECT_EQ(Find<QSpinBox>("offsetX")->value(), -300);
    EXPECT_EQ(Find<QSpinBox>("width")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>("spinBoxVolume")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>("spinBoxRotate")->value(), 0);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(PlaylistPanelTest, AZeroWidthIsRefused)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    ASSERT_TRUE(Type(Find<QSpinBox>("width"), "0"));
    // The refused 0 gives way to the 640 from the last refresh.
    EXPECT_EQ(Find<QSpinBox>("width")->value(), 640);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(PlaylistPanelTest, ATopCropBelowMinusTheContentHeightIsRaisedAndSent)
{
    // A bottom crop of 100 does not shift the limit: with a source height of 1080 the top still
    // stops at -1080.
    state.clip.bottom = 100;
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    ASSERT_TRUE(Type(Find<QSpinBox>("spinBoxTailorUp"), "-2000"));
    EXPECT_EQ(Find<QSpinBox>("spinBoxTailorUp")->value(), -1080);
    // Typing may send more than one record, so only the last is held to the final value.
    ASSERT_GE(sent.count(), 1);
    EXPECT_EQ(Sent(sent, sent.count() - 1).clip.top, -1080);
}

TEST_F(PlaylistPanelTest, VolumeTypedGoesOutOnThePlaylistRecord)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    ASSERT_TRUE(Type(Find<QSpinBox>("spinBoxVolume"), "25"));
    ASSERT_GE(sent.count(), 1);
    EXPECT_EQ(Sent(sent, sent.count() - 1).volume, 25);
    EXPECT_EQ(Sent(sent, sent.count() - 1).listDuration, 90000) << "sent whole";
}

// The list's time counts as the operator's only when the play duration edit sends it.
TEST_F(PlaylistPanelTest, ThePlayDurationEditSendsTheOperatorsTime)
{
    state.playingTime = 90000;
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    auto *duration = Find<QDateTimeEdit>("dateTimeEdit");
    ASSERT_TRUE(Focus(duration));
    // The key goes to the window, which passes it to the focused control; that is why the edit
    // must take focus first.
    QTest::keyClick(panel.window()->windowHandle(), Qt::Key_Up);
    ASSERT_GE(sent.count(), 1);
    const HPlayingListAreaStateModel &edit = Sent(sent, sent.count() - 1);
    EXPECT_EQ(edit.playingTime, duration->time().msecsSinceStartOfDay());
    EXPECT_NE(edit.playingTime, 90000);
    EXPECT_TRUE(edit.playingTimeSet);

    ASSERT_TRUE(Type(Find<QSpinBox>("spinBoxVolume"), "25"));
    // The flag belongs to a single send, so the volume record that follows must carry it cleared.
    EXPECT_FALSE(Sent(sent, sent.count() - 1).playingTimeSet) << "another edit does not mark the time";
}

TEST_F(PlaylistPanelTest, NextSendsPageCommandOneOnEveryClick)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    Find<QPushButton>("nextPageButton")->click();
    Find<QPushButton>("nextPageButton")->click();
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(Sent(sent, 0).pageCommand, 1);
    // A repeated 1 must not be dropped as an unchanged value, or the second click would turn no
    // page.
    EXPECT_EQ(Sent(sent, 1).pageCommand, 1);
}

TEST_F(PlaylistPanelTest, ALayerButtonSendsOnlyItsLayerAction)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    QSignalSpy layer(&panel, &IHAreaAttribute::UpdateAreaLayerSignal);
    Find<QToolButton>("upZOrderBtn")->click();
    ASSERT_EQ(layer.count(), 1);
    EXPECT_EQ(layer[0][0].toInt(), kAreaId);
    EXPECT_EQ(layer[0][1].toInt(), 5);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(PlaylistPanelTest, TheSizeLockDisablesEveryEditingControl)
{
    state.locked = true;
    Refresh();
    for (const char *name : {"offsetX", "width", "spinBoxTailorUp", "spinBoxVolume", "horizontalSliderAttrVolume",
                             "horizontalSliderAlpha", "checkBoxColorReverse", "nextPageButton", "dateTimeEdit"}) {
        // Names the control in a failure message, since all the names share one expectation.
        SCOPED_TRACE(name);
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled());
    }
    EXPECT_TRUE(SameIcon(Find<QToolButton>("toolButtonLockSize")->icon(), QIcon(":/images/lock.png")));
}

TEST_F(PlaylistPanelTest, ARefreshLeavesTheFocusedControlAlone)
{
    Refresh();
    ASSERT_TRUE(Focus(Find<QSpinBox>("offsetX")));
    state.offsetX = 900;
    state.offsetY = 700;
    Refresh();
    // Still 400 - 300 = 100 while focused, whereas the unfocused offsetY follows the new state to
    // 700 - 300 = 400.
    EXPECT_EQ(Find<QSpinBox>("offsetX")->value(), 100);
    EXPECT_EQ(Find<QSpinBox>("offsetY")->value(), 400);
}

TEST_F(PlaylistPanelTest, ALanguageSwitchKeepsTheFinishMode)
{
    state.playFinishMode = 2;
    Refresh();
    // Lets queued work from the refresh finish before the spy starts counting.
    QCoreApplication::processEvents();
    ASSERT_EQ(Find<QComboBox>("finishPlayModeCombox")->currentIndex(), 2);
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    panel.UpdateUILang();
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QComboBox>("finishPlayModeCombox")->currentIndex(), 2);
    // Sending during the switch is allowed, but a record with another mode would show that a
    // passing index change had leaked out.
    for (int i = 0; i < sent.count(); ++i)
        EXPECT_EQ(Sent(sent, i).playFinishMode, 2);
}

} // namespace
