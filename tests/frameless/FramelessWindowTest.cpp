/*
 * Tests the title bar alone and on its window, the dialog's window flags, the default style sheet
 * with its images, and the exit slots. The fixture puts the bar on a shown window; its tests then
 * work the bar's buttons or send it mouse events and look at the state or position of the outer
 * window. Bar buttons are found by object name, so those names are part of what the tests rely on.
 */
#include "FramelessBar.h"
#include "FramelessDialog.h"
#include "FramelessStyle.h"
#include "FramelessWindow.h"
#include "MouseEvents.h"
#include "TestPatience.h"
#include "WindowWait.h"
#include "StyleDialog.h"
#include "StyleWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives null when no tool button has that name, and the callers use the result unchecked.
QToolButton *BarButton(FramelessBar *bar, const char *name)
{
    return bar->findChild<QToolButton *>(name);
}

// A StyleWindow with its title bar placed on top, as the main program does.
class PlacedBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setMenuWidget(window.GetTitleBar());
        window.setGeometry(200, 150, 500, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    }

    FramelessBar *bar() { return window.GetTitleBar(); }

    StyleWindow window{nullptr};
};

} // namespace

TEST(FramelessBar, HasItsPartsInOrder)
{
    FramelessBar bar(nullptr);
    EXPECT_EQ(bar.height(), 38);
    ASSERT_NE(bar.GetCustomWidget(), nullptr);
    const char *names[] = {"logoLabel", "titleLabel", "minToolButton", "maxToolButton", "closeToolButton"};
    for (const char *name : names)
        EXPECT_NE(bar.findChild<QWidget *>(name), nullptr) << name;
    // The style sheet selects on this dynamic property, so it must exist from the start and not
    // only after the first change of state.
    EXPECT_EQ(BarButton(&bar, "maxToolButton")->property("MaxState"), QVariant(false));
    EXPECT_EQ(bar.styleSheet(), DefaultStyleSheet());
}

TEST(FramelessBar, CloseButtonEmitsCloseSig)
{
    FramelessBar bar(nullptr);
    QSignalSpy closed(&bar, &FramelessBar::CloseSig);
    BarButton(&bar, "closeToolButton")->click();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(PlacedBar, MaxStateFollowsTheWindowState)
{
    QToolButton *maxButton = BarButton(bar(), "maxToolButton");

    EXPECT_TRUE(MaximizeAndWait(&window));
    EXPECT_EQ(maxButton->property("MaxState"), QVariant(true));

    // There is no wait here: the property must be right by the time showNormal returns.
    window.showNormal();
    EXPECT_EQ(maxButton->property("MaxState"), QVariant(false));
}

// The steps build on each other: the click maximises, the double click on the bar restores, and
// the last click minimises.
TEST_F(PlacedBar, ButtonsAndDoubleClickDriveTheOuterWindow)
{
    BarButton(bar(), "maxToolButton")->click();
    EXPECT_TRUE(window.isMaximized());
    QTest::mouseDClick(bar(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(window.isMaximized());
    BarButton(bar(), "minToolButton")->click();
    EXPECT_TRUE(window.isMinimized());
}

// Without a window manager (the offscreen platform has none) the bar moves the window by hand.
TEST_F(PlacedBar, DraggingTheBarMovesTheWindowUntilRelease)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        // Read anew for each button, since the first round leaves the window 30 px right and 20 px
        // down.
        const QPoint start = window.pos();
        const QPoint press(200, 10);

        MouseEvents::Send(bar(), QEvent::MouseButtonPress, press, button, button);
        MouseEvents::Send(bar(), QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, button);
        EXPECT_EQ(window.pos(), start + QPoint(30, 20));

        MouseEvents::Send(bar(), QEvent::MouseButtonRelease, press + QPoint(30, 20), button, Qt::NoButton);
        const QPoint released = window.pos();
        // This move still reports the button as held, so the bar has to remember the release
        // itself. If it went by the event alone, the window would jump again.
        MouseEvents::Send(bar(), QEvent::MouseMove, press + QPoint(90, 90), Qt::NoButton, button);
        EXPECT_EQ(window.pos(), released);
    }
}

// The given parent is not kept, so it does not own the dialog and will not delete it.
TEST(FramelessDialog, IsATopLevelWindowWhateverItsParent)
{
    QWidget parent;
    StyleDialog dialog(&parent);
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.GetTitleBar()->objectName(), "titleBar");
}

TEST(FramelessStyle, EveryImageOfTheSheetsIsAResource)
{
    // Called before the first image is loaded, as the paths below point into the compiled-in
    // resources.
    InitFramelessResources();
    const QString sheets = DefaultStyleSheet()
        + "url(:/images/new/MainMenu/icon_window_minimize.svg) url(:/images/new/MainMenu/icon_window_restore.svg)"
          " url(:/images/new/MainMenu/icon_window_Close.svg)";
    // Captures the text between the brackets of each url. A missing or unreadable image loads as a
    // null QImage; the SVG icons also need Qt's SVG image plugin.
    QRegularExpressionMatchIterator urls = QRegularExpression("url\\(([^)]+)\\)").globalMatch(sheets);
    int count = 0;
    while (urls.hasNext()) {
        const QString path = urls.next().captured(1);
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(QImage(path).isNull());
        ++count;
    }
    // Without the count, a pattern that matched nothing would let the loop pass unnoticed. The sum
    // is 20.
    EXPECT_EQ(count, 1 + 4 * 4 + 3); // logo, four buttons in four states, three dialog icons
}

// The rule is compared as exact text, spaces included, so reformatting the sheet fails here too.
// The general background rule must stay the last one.
TEST(FramelessStyle, HoverRuleOfTheRestoreButton)
{
    EXPECT_TRUE(DefaultStyleSheet().contains(
        "#maxToolButton:hover[MaxState=\"true\"] { min-height: 38px; max-height: 38px; min-width: 38px;"
        " max-width: 38px; border-image: url(:/StyleWindow/Resources/restore_h.png); }"));
    EXPECT_TRUE(DefaultStyleSheet().endsWith("QWidget { background-color: #262B36; }\n"));
}

TEST(StyleWindow, ExitSlotEndsTheProcessWithCodeZero)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The slot ends its process, so each statement runs in a child process and the parent checks
    // the exit code. The threadsafe style starts the test program again for that child.
    EXPECT_EXIT(StyleWindow(nullptr).ExitSlot(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StyleDialog(nullptr).ExitSlot(), ::testing::ExitedWithCode(0), "");
}
