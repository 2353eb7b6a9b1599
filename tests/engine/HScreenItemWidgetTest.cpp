/*
 * Tests one row of the screen list: its name, index and indentation, its show and delete buttons,
 * and the tool tips that go with them. Most tests fill a row through SetData and read the result
 * from its child widgets. The show button's tool tip names what the next click does, so it is
 * "hide" while the button is unchecked.
 */
#include "HScreenItemWidget.h"
#include "HSimulativeArea.h"
#include "TableTranslator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Sets only the id and the name, which the rows here are checked against; the other fields keep
// their defaults.
Lumo::HSimulativeArea Area(int id, const QString &name)
{
    Lumo::HSimulativeArea area;
    area.id = id;
    area.name = name;
    return area;
}

QLabel *Label(HScreenItemWidget &row, const char *name)
{
    return row.findChild<QLabel *>(name);
}

} // namespace

TEST(HScreenItemWidget, DeleteKeyClicksTheDeleteButtonEvenWhenHidden)
{
    HScreenItemWidget row;
    // The last argument hides the delete button; with false, as in the indentation test, it stays
    // available.
    row.SetData(Area(10002, "Screen1-1"), 2, true);
    EXPECT_TRUE(row.GetDeleteButton()->isHidden());
    QSignalSpy clicked(row.GetDeleteButton(), &QToolButton::clicked);

    QTest::keyClick(&row, Qt::Key_Delete);
    // Space is sent as a counterexample: the count of one below must come from the Delete key
    // alone.
    QTest::keyClick(&row, Qt::Key_Space);

    EXPECT_EQ(clicked.count(), 1);
}

TEST(HScreenItemWidget, ShowButtonToolTipFollowsClicksOnly)
{
    HScreenItemWidget row;
    row.show();
    QToolButton *show = row.GetShowButton();
    EXPECT_EQ(show->toolTip(), "hide");

    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_TRUE(show->isChecked());
    EXPECT_EQ(show->toolTip(), "show");

    // setChecked changes the state without emitting clicked, so the tool tip keeps its old text
    // and no longer matches the button until the next click.
    show->setChecked(false);
    EXPECT_EQ(show->toolTip(), "show");

    // The first click checks the button again and the second unchecks it, after which state and
    // tool tip agree once more.
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_FALSE(show->isChecked());
    EXPECT_EQ(show->toolTip(), "hide");
}

TEST(HScreenItemWidget, SetDataIndentsByLevelAndKeepsTheOtherMargins)
{
    struct Case { int level; int left; };
    // Level 0 has no indent; from level 1 on the left margin is 9 + 20 * level, so level 2 gives
    // 49.
    const Case cases[] = {{0, 0}, {1, 29}, {2, 49}, {3, 69}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        // A new row for each level, so that the margins taken as "before" are those of the form
        // and not of the previous case.
        HScreenItemWidget row;
        auto *layout = row.findChild<QHBoxLayout *>("horizontalLayout");
        const QMargins before = layout->contentsMargins();
        row.SetData(Area(1, "Screen1"), c.level, false);
        const QMargins after = layout->contentsMargins();
        EXPECT_EQ(after.left(), c.left);
        EXPECT_EQ(after.top(), before.top());
        EXPECT_EQ(after.right(), before.right());
        EXPECT_EQ(after.bottom(), before.bottom());
        EXPECT_FALSE(row.GetDeleteButton()->isHidden());
    }
}

TEST(HScreenItemWidget, ShowsNameAndIndex)
{
    HScreenItemWidget row;
    EXPECT_EQ(Label(row, "label_Index")->text(), "");
    row.SetData(Area(10001, "Screen1"), 1, false);
    EXPECT_EQ(row.GetName(), "Screen1");
    EXPECT_EQ(Label(row, "labelName")->toolTip(), "Screen1");

    row.SetIndex(7);
    EXPECT_EQ(Label(row, "label_Index")->text(), "7");

    // Overwrites the label behind the row's back. UpdateName with the unchanged name then leaves
    // the label alone, so it compares with the name the row was given, while GetName returns what
    // the label shows.
    Label(row, "labelName")->setText("elided");
    row.UpdateName("Screen1");
    EXPECT_EQ(row.GetName(), "elided");
    row.UpdateName("Entrance");
    EXPECT_EQ(row.GetName(), "Entrance");
    EXPECT_EQ(Label(row, "labelName")->toolTip(), "Entrance");
}

TEST(HScreenItemWidget, FormKeepsItsSizeFocusAndButtons)
{
    HScreenItemWidget row;
    EXPECT_EQ(row.size(), QSize(148, 40));
    EXPECT_EQ(row.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(row.GetShowButton()->isCheckable());
    EXPECT_TRUE(row.GetShowButton()->hasMouseTracking());
    EXPECT_EQ(row.GetShowButton()->objectName(), "toolButton_Show");
    EXPECT_EQ(row.GetDeleteButton()->objectName(), "toolButtonDelete");
    EXPECT_EQ(row.GetDeleteButton()->toolTip(), "Delete");
}

TEST(HScreenItemWidget, ShowButtonToolTipsComeFromTheRowsCatalogue)
{
    TableTranslator catalogue("HScreenItemWidget", {{"hide", "verbergen"}, {"show", "zeigen"}});
    QCoreApplication::installTranslator(&catalogue);
    HScreenItemWidget row;
    row.show();
    // Read before the click, which replaces the tool tip. The translator must stay installed until
    // after the click, because the second text is looked up at that moment.
    const QString built = row.GetShowButton()->toolTip();
    QTest::mouseClick(row.GetShowButton(), Qt::LeftButton);
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(built, "verbergen");
    EXPECT_EQ(row.GetShowButton()->toolTip(), "zeigen");
}
