/*
 * Tests the frameless dialog with its own title bar: the resize zones, the form, the title and
 * content, the buttons, opening through exec, and moving or resizing by mouse. The fixture shows a
 * new dialog of 285 by 218 before each test, and mouse events go straight to the title widget. The
 * last tests instead click through the top-level window, using a subclass that connects slots by
 * name, and count how often each click takes effect.
 */
#include "HBaseDialog.h"
#include "MouseEvents.h"
#include "TestPatience.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class HBaseDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.setGeometry(300, 200, 285, 218);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    }

    QWidget *titleWidget() { return dialog.findChild<QWidget *>("titleWidget"); }
    // Null if there is no such button; the tests use it without a check.
    QToolButton *button(const char *name) { return dialog.findChild<QToolButton *>(name); }

    HBaseDialog dialog{nullptr};
};

} // namespace

// Four 12 px squares take the corners and the sides fill what is left between them: 285 - 24 = 261
// wide and 218 - 24 = 194 high. The right and bottom zones begin at 285 - 12 = 273 and 218 - 12 =
// 206.
TEST(HBaseDialogZones, ZonesOfA285By218Dialog)
{
    const QVector<QRect> zones = HBaseDialog::BorderZones(QSize(285, 218), 12);
    // An assertion that stops the test, because the lines below index the list.
    ASSERT_EQ(zones.size(), HBaseDialog::ZoneCount);
    EXPECT_EQ(zones[HBaseDialog::LeftZone], QRect(0, 12, 12, 194));
    EXPECT_EQ(zones[HBaseDialog::RightZone], QRect(273, 12, 12, 194));
    EXPECT_EQ(zones[HBaseDialog::TopZone], QRect(12, 0, 261, 12));
    EXPECT_EQ(zones[HBaseDialog::BottomZone], QRect(12, 206, 261, 12));
    EXPECT_EQ(zones[HBaseDialog::TopLeftZone], QRect(0, 0, 12, 12));
    EXPECT_EQ(zones[HBaseDialog::BottomRightZone], QRect(273, 206, 12, 12));
}

TEST_F(HBaseDialogTest, BuildsItsFormWithOnlyTheCloseButtonShown)
{
    EXPECT_EQ(dialog.objectName(), "HBaseDialog");
    EXPECT_EQ(dialog.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    EXPECT_EQ(titleWidget()->height(), 38);
    // The property holds the text "false", not a bool.
    EXPECT_EQ(titleWidget()->property("rounded"), QVariant("false"));
    EXPECT_FALSE(button("minBtn")->isVisible());
    EXPECT_FALSE(button("maxBtn")->isVisible());
    // Visible only because SetUp has shown the dialog: children of a hidden window do not count as
    // visible.
    EXPECT_TRUE(button("closeBtn")->isVisible());
}

TEST_F(HBaseDialogTest, TitleAndContent)
{
    auto *content = new QWidget;
    dialog.SetContent(content);
    dialog.SetTitle("Resource name");
    // The content becomes a child of the base frame and is deleted with it, so the test does not
    // delete it.
    EXPECT_EQ(content->parentWidget(), dialog.findChild<QWidget *>("baseFrame"));
    EXPECT_EQ(dialog.windowTitle(), "Resource name");
    EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), "Resource name");
    dialog.SetTitleWidgetVisible(false);
    EXPECT_FALSE(titleWidget()->isVisible());
}

TEST_F(HBaseDialogTest, MinimiseButtonHidesTheDialog)
{
    dialog.SetMinBtnVisible(true);
    EXPECT_TRUE(button("minBtn")->isVisible());
    button("minBtn")->click();
    // Qt still calls a minimised window visible, so this proves that the dialog was really hidden.
    EXPECT_FALSE(dialog.isVisible());
}

// With no window to open over, the dialog opens centred on the primary screen.
TEST_F(HBaseDialogTest, ExecOpensCentredOnThePrimaryScreenWithoutAnOpenerAndCloseRejects)
{
    // SetUp has already shown the dialog. Hiding it and moving it to the corner makes sure that
    // the centred position comes from exec.
    dialog.hide();
    dialog.move(0, 0);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    bool centredWhileRunning = false;
    // exec blocks in its own event loop, so the check is queued beforehand and runs inside that
    // loop. It clicks the close button whether or not the dialog was centred, as otherwise exec
    // would not return.
    QTimer::singleShot(0, &dialog, [&] {
        centredWhileRunning = QTest::qWaitFor(
            [&] { return (dialog.geometry().center() - available.center()).manhattanLength() <= 1; },
            TestPatience::EffectMs);
        button("closeBtn")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(centredWhileRunning);
}

TEST_F(HBaseDialogTest, DraggingTheTitleMovesTheDialogUnlessMaximised)
{
    const QPoint press(100, 20);
    const QPoint start = dialog.pos();
    MouseEvents::Send(titleWidget(), QEvent::MouseButtonPress, press);
    MouseEvents::Send(titleWidget(), QEvent::MouseMove, press + QPoint(25, 15), Qt::NoButton);
    MouseEvents::Send(titleWidget(), QEvent::MouseButtonRelease, press + QPoint(25, 15), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(25, 15));

    // The same press and move are repeated while maximised, where they must leave the position
    // alone.
    dialog.showMaximized();
    const QPoint maximised = dialog.pos();
    MouseEvents::Send(titleWidget(), QEvent::MouseButtonPress, press);
    MouseEvents::Send(titleWidget(), QEvent::MouseMove, press + QPoint(25, 15), Qt::NoButton);
    EXPECT_EQ(dialog.pos(), maximised);
}

// Hovering a zone turns the title drag off; a press there then marks the zone and
// hover moves resize the dialog from that edge until the release.
TEST_F(HBaseDialogTest, ZoneDragsResizeFromTheirEdge)
{
    struct Case { const char *name; QPoint press; QPoint move; int minimumWidth; QRect want; };
    const QRect start(300, 200, 285, 218);
    // With 12 px zones, x = 280 lies in the right zone, which begins at 273, and x = 5 in the left
    // one. Moving from 5 to -15 shifts the left side by 20 and keeps the right side, so the width
    // becomes 305. Moving from 5 to 25 would leave 265, less than the minimum of 285, so nothing
    // changes.
    const Case cases[] = {
        {"right edge grows from the pressed geometry", {280, 20}, {300, 20}, 0, start.adjusted(0, 0, 20, 0)},
        {"left edge moves the left side", {5, 20}, {-15, 20}, 0, start.adjusted(-20, 0, 0, 0)},
        {"left edge stops at the minimum width", {5, 20}, {25, 20}, 285, start},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the geometry, so that the limit of this case already holds when the start
        // size is applied.
        dialog.setMinimumWidth(c.minimumWidth);
        dialog.setGeometry(start);
        MouseEvents::Hover(titleWidget(), c.press);
        MouseEvents::Send(titleWidget(), QEvent::MouseButtonPress, c.press);
        MouseEvents::Hover(titleWidget(), c.move);
        MouseEvents::Send(titleWidget(), QEvent::MouseButtonRelease, c.move, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(dialog.geometry(), c.want);

        // The drag ended off the zone: later hovering resizes nothing.
        MouseEvents::Hover(titleWidget(), c.move + QPoint(40, 0));
        EXPECT_EQ(dialog.geometry(), c.want);
    }
}

namespace {

// A dialog that connects its own slots by name, as the content dialogs do: that
// reaches the base's title-bar slots as well.
class NamedSlotsDialog : public HBaseDialog
{
    Q_OBJECT

public:
    NamedSlotsDialog()
        : HBaseDialog(nullptr)
    {
        // If a slot were also connected in another way, one click would run it twice; the tests
        // below count the calls to notice that.
        QMetaObject::connectSlotsByName(this);
    }

    int minimised = 0;

protected:
    // Counts the call, then lets the base do its work, so the dialog still hides.
    void MinimizeDialog() override
    {
        ++minimised;
        HBaseDialog::MinimizeDialog();
    }
};

// A click the way the window system delivers it: to the top-level window at the
// button's place, which Qt routes to the widget under the pointer.
void ClickThroughTheWindow(QWidget *window, QWidget *widget)
{
    // The window handle exists only once the native window has been created, so the dialog must be
    // shown before this is called.
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// The spies live through both rounds, so the totals must equal the number of clicks: 1, then 2.
// Showing the same dialog again also proves that closing leaves it usable.
TEST(HBaseDialogTitleBar, EachClickOfTheCloseButtonRejectsOnce)
{
    NamedSlotsDialog dialog;
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QSignalSpy finished(&dialog, &QDialog::finished);
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
        ClickThroughTheWindow(&dialog, dialog.findChild<QToolButton *>("closeBtn"));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(rejected.count(), click);
        EXPECT_EQ(finished.count(), click);
    }
}

TEST(HBaseDialogTitleBar, EachClickOfTheMinimiseButtonMinimisesOnce)
{
    NamedSlotsDialog dialog;
    dialog.SetMinBtnVisible(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    ClickThroughTheWindow(&dialog, dialog.findChild<QToolButton *>("minBtn"));
    EXPECT_FALSE(dialog.isVisible());
    // A second call would leave the dialog just as hidden, so only the counter can tell one call
    // from two.
    EXPECT_EQ(dialog.minimised, 1);
}

#include "HBaseDialogTest.moc"
