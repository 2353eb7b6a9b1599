/*
 * Checks a list row for one display port, which turns clicks and key presses into signals carrying
 * the port's id. SetData fills the row and must come first; UpdateItem later brings in a changed
 * name or visibility. Showing and deleting are requests that the owner carries out, whereas the
 * expand state is toggled by the row itself.
 */
#include "HDisplayPortItemWidget.h"
#include "HSimulativeScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Sets just the three fields these tests use; the rest keep their defaults.
Lumo::HSimulativeScreen Port(int id, const QString &name, bool visible)
{
    Lumo::HSimulativeScreen port;
    port.id = id;
    port.name = name;
    port.visible = visible;
    return port;
}

} // namespace

// The port starts visible, so a click asks for false. The second click asks for false again,
// because the row keeps its stored flag until UpdateItem changes it.
TEST(HDisplayPortItemWidget, ShowButtonAsksForTheOppositeStateAndLeavesTheFlag)
{
    HDisplayPortItemWidget row;
    row.SetData(Port(12, "Main Port1", true), 1, false);
    row.show();
    QSignalSpy visible(&row, &HDisplayPortItemWidget::ScreenItemVisibleSignal);

    QTest::mouseClick(row.GetShowButton(), Qt::LeftButton);
    QTest::mouseClick(row.GetShowButton(), Qt::LeftButton);

    ASSERT_EQ(visible.count(), 2);
    for (const QList<QVariant> &args : visible) {
        EXPECT_EQ(args.at(0).toInt(), 12);
        EXPECT_FALSE(args.at(1).toBool());
    }
}

TEST(HDisplayPortItemWidget, UpdateItemRenamesOnlyOnANewNameAndStoresTheFlag)
{
    HDisplayPortItemWidget row;
    row.SetData(Port(3, "Port2", true), 1, false);
    EXPECT_EQ(row.GetNameLabel()->text(), "Port2");
    EXPECT_EQ(row.GetNameLabel()->toolTip(), "Port2");
    // A marker text that differs from the port name. If it survives UpdateItem with the same name,
    // the label was not rewritten, which matters for a label shortened to fit. The visibility flag
    // is stored even so: after false, the next click asks for true.
    row.GetNameLabel()->setText("elided");
    QSignalSpy visible(&row, &HDisplayPortItemWidget::ScreenItemVisibleSignal);

    row.UpdateItem("Port2", false);
    EXPECT_EQ(row.GetNameLabel()->text(), "elided");
    row.GetShowButton()->click();
    ASSERT_EQ(visible.count(), 1);
    EXPECT_TRUE(visible.at(0).at(1).toBool());

    row.UpdateItem("Lobby", false);
    EXPECT_EQ(row.GetNameLabel()->text(), "Lobby");
    EXPECT_EQ(row.GetNameLabel()->toolTip(), "Lobby");
}

// The key is sent to the row and not to the button, so hiding the button does not disable it.
// Backspace is sent too, and the count of 1 shows it is not treated as Delete.
TEST(HDisplayPortItemWidget, DeleteKeyAsksForDeletionWhetherOrNotTheButtonShows)
{
    for (bool hideDelete : {false, true}) {
        SCOPED_TRACE(hideDelete);
        HDisplayPortItemWidget row;
        row.SetData(Port(44, "Port3", true), 1, hideDelete);
        // isHidden() reports the widget's own hidden state, so it works here although the row is
        // never shown.
        EXPECT_EQ(row.GetDeleteButton()->isHidden(), hideDelete);
        QSignalSpy deleted(&row, &HDisplayPortItemWidget::DeleteScreenItemSignal);

        QTest::keyClick(&row, Qt::Key_Delete);
        QTest::keyClick(&row, Qt::Key_Backspace);

        ASSERT_EQ(deleted.count(), 1);
        EXPECT_EQ(deleted.at(0).at(0).toInt(), 44);
    }
}

TEST(HDisplayPortItemWidget, DeleteButtonAsksForDeletion)
{
    HDisplayPortItemWidget row;
    row.SetData(Port(5, "Port2", true), 1, false);
    row.show();
    QSignalSpy deleted(&row, &HDisplayPortItemWidget::DeleteScreenItemSignal);

    QTest::mouseClick(row.GetDeleteButton(), Qt::LeftButton);

    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 5);
}

// SetData leaves the row expanded, so the first click reports false and the second true. The
// button is hidden at this point, but click() works on a hidden button as long as it is enabled.
TEST(HDisplayPortItemWidget, ExpandButtonTogglesTheFlagSetBySetData)
{
    HDisplayPortItemWidget row;
    row.SetData(Port(9, "Port2", true), 1, false);
    auto *expand = row.findChild<QToolButton *>("toolButtonExpand");
    ASSERT_NE(expand, nullptr);
    EXPECT_TRUE(expand->isHidden());
    QSignalSpy expanded(&row, &HDisplayPortItemWidget::ExpandSignal);

    expand->click();
    expand->click();

    ASSERT_EQ(expanded.count(), 2);
    EXPECT_EQ(expanded.at(0).at(0).toInt(), 9);
    EXPECT_FALSE(expanded.at(0).at(1).toBool());
    EXPECT_TRUE(expanded.at(1).at(1).toBool());
}

TEST(HDisplayPortItemWidget, SetDataIndentsByLevelAndKeepsTheOtherMargins)
{
    struct Case { int level; int left; };
    // The left margin is 9 plus 20 per level, and a negative level counts as 0: level 2 gives 9 +
    // 40 = 49, level -1 gives 9.
    const Case cases[] = {{-1, 9}, {0, 9}, {1, 29}, {2, 49}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        HDisplayPortItemWidget row;
        auto *layout = row.findChild<QHBoxLayout *>("horizontalLayout");
        const QMargins before = layout->contentsMargins();
        row.SetData(Port(1, "Port2", true), c.level, false);
        const QMargins after = layout->contentsMargins();
        EXPECT_EQ(after.left(), c.left);
        EXPECT_EQ(after.top(), before.top());
        EXPECT_EQ(after.right(), before.right());
        EXPECT_EQ(after.bottom(), before.bottom());
    }
}

// Strong focus lets the row take keyboard focus by click or Tab, which the Delete key depends on
// in real use.
TEST(HDisplayPortItemWidget, FormKeepsItsSizeFocusAndToolTips)
{
    HDisplayPortItemWidget row;
    EXPECT_EQ(row.size(), QSize(148, 41));
    EXPECT_EQ(row.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(row.GetShowButton()->isCheckable());
    EXPECT_EQ(row.GetShowButton()->toolTip(), "Monitor Visible");
    EXPECT_EQ(row.GetDeleteButton()->toolTip(), "Delete");
    EXPECT_EQ(row.GetShowButton()->objectName(), "toolButtonShowPort");
    EXPECT_EQ(row.GetDeleteButton()->objectName(), "toolButtonDeletePort");
}
