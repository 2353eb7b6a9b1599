/*
 * Follows the play list sub button through its states by comparing the icon on its inner tool
 * button and by recording the signal it emits. A state set from outside, the pointer being over
 * the button and a click together decide the icon, so the tests order these steps with care. The
 * fixture window owns the button and must be active before hovering is simulated.
 */
#include "AreaPanelFixtures.h"
#include "TestPatience.h"
#include "areapanels/HPlayListSubImageButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;

namespace {

using State = HPlayListSubImageButton::HPlayListItemState;

// A Qt message handler is a plain function pointer and cannot capture, so the count lives at file
// scope and the test using it resets it first.
int hoverLines = 0;
void CountHoverLines(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text == QString::fromUtf8("鼠标正在悬停在控件上"))
        ++hoverLines;
}

// The icons are built on each call instead of as globals, because pixmaps need the application
// object, which does not exist yet during static initialisation.
const QIcon PlayIcon() { return QIcon(":/images/new/Attribute/progress_play.svg"); }
const QIcon PauseIcon() { return QIcon(":/images/new/Attribute/progress_pause.svg"); }
const QIcon PlayingIcon() { return QIcon(":/images/new/Attribute/progress_playing.svg"); }

class HPlayListSubImageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 120);
        button = new HPlayListSubImageButton(&window);
        button->setGeometry(20, 20, 64, 36);
        icon = button->findChild<QToolButton *>("PlayListPlayBtn");
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(ShowActive(window));
    }

    QWidget window;
    HPlayListSubImageButton *button = nullptr;
    QToolButton *icon = nullptr;
};

} // namespace

TEST_F(HPlayListSubImageButtonTest, ANewButtonIgnoresClicks)
{
    // click() also works on a hidden button, so being hidden does not by itself explain the count
    // of zero.
    QSignalSpy clicks(button, &HPlayListSubImageButton::playButtonClicked);
    icon->click();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(icon->isHidden());
    EXPECT_TRUE(SameIcon(icon->icon(), PlayIcon()));
}

TEST_F(HPlayListSubImageButtonTest, TheSameStateAgainChangesNothing)
{
    // The hover line is written only when a playing state is applied on the icon button.
    hoverLines = 0;
    // Between here and the restoring call only EXPECT checks are used: a failing ASSERT would
    // return early and leave the counting handler installed for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(CountHoverLines);
    button->setImage(HPlayListSubImageButton::HPLAYLIST_PLAYING);
    EXPECT_TRUE(SameIcon(icon->icon(), PlayingIcon()));
    EXPECT_TRUE(Hover(button));
    EXPECT_TRUE(SameIcon(icon->icon(), PauseIcon()));
    button->setImage(HPlayListSubImageButton::HPLAYLIST_PLAYING);
    qInstallMessageHandler(previous);
    EXPECT_EQ(hoverLines, 0);
    EXPECT_TRUE(SameIcon(icon->icon(), PauseIcon()));
}

TEST_F(HPlayListSubImageButtonTest, AClickWhilePausedPlaysAndShowsPauseUntilThePointerLeaves)
{
    button->setImage(HPlayListSubImageButton::HPLAYLIST_PAUSE);
    QSignalSpy clicks(button, &HPlayListSubImageButton::playButtonClicked);
    ASSERT_TRUE(Hover(button));
    EXPECT_TRUE(icon->isVisible());
    QTest::mouseClick(icon, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    // The signal carries the state after the click, not the one before it: paused gives PLAYING
    // here, and the second click below gives PAUSE.
    EXPECT_EQ(clicks[0][0].value<State>(), HPlayListSubImageButton::HPLAYLIST_PLAYING);
    EXPECT_TRUE(SameIcon(icon->icon(), PauseIcon()));

    ASSERT_TRUE(Unhover(button));
    EXPECT_TRUE(SameIcon(icon->icon(), PlayingIcon()));
    EXPECT_TRUE(icon->isHidden());

    ASSERT_TRUE(Hover(button));
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(clicks[1][0].value<State>(), HPlayListSubImageButton::HPLAYLIST_PAUSE);
    EXPECT_TRUE(SameIcon(icon->icon(), PlayIcon()));
}

TEST_F(HPlayListSubImageButtonTest, TheStateCrossesQueuedConnectionsAndIsNamedBySignatureText)
{
    // The text form matches by spelling, so it breaks if the enum is declared in the signal
    // without its class name.
    QSignalSpy byText(button, SIGNAL(playButtonClicked(HPlayListSubImageButton::HPlayListItemState)));
    ASSERT_TRUE(byText.isValid());
    QObject receiver;
    int queued = -1;
    QObject::connect(
        button, &HPlayListSubImageButton::playButtonClicked, &receiver,
        [&queued](HPlayListSubImageButton::HPlayListItemState state) { queued = state; }, Qt::QueuedConnection);
    button->setImage(HPlayListSubImageButton::HPLAYLIST_PLAYING);
    icon->click();
    EXPECT_EQ(byText.count(), 1);
    // Still -1 because a queued call waits for the event loop, which first runs in qWaitFor()
    // below. Delivery also needs the enum registered as a metatype.
    EXPECT_EQ(queued, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return queued == int(HPlayListSubImageButton::HPLAYLIST_PAUSE); },
                                TestPatience::EffectMs));
    EXPECT_EQ(QMetaType::type("HPlayListItemState"), qMetaTypeId<State>());
}
