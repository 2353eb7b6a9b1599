/*
 * Drives the plan grid through its public calls and through synthetic mouse events, from the
 * freshly built table to a row being dragged out. The tests share no state, so each builds its own
 * table. Those that add a row call clear() first, because a new table already has 26 empty rows
 * and the new row is expected at index 0.
 */
#include "ResourceTreeFixtures.h"
#include "TestEnvironment.h"
#include "ViewMouse.h"
#include "resources/IHResourceFile.h"
#include "views/HPlanLabel.h"
#include "views/HPlanTable.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(HPlanTable, IsAGridOfFixedCellsWithoutHeaders)
{
    HPlanTable table;
    EXPECT_EQ(table.rowCount(), 26);
    EXPECT_EQ(table.columnCount(), 26);
    EXPECT_TRUE(table.horizontalHeader()->isHidden());
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.columnWidth(3), 120);
    EXPECT_EQ(table.rowHeight(3), 100);
    table.resizeHeader(800);
    EXPECT_EQ(table.columnWidth(0), 120) << "the plan grid keeps its cells";
}

TEST(HPlanTable, ClearThenAddFillsFiveCellsOfRowZero)
{
    HPlanTable table;
    table.clear();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 26);

    // The record is a local destroyed before the table, so the cells can carry only its address as
    // a void pointer and must not own it.
    Lumo::IHResourceFile record;
    const QString thumbnail =
        ResourceTreeFixtures::WriteImage(TestEnvironment::TempRoot() + "/thumbs", "plan", Qt::yellow);
    table.AddNewRow(thumbnail, "Plan", "Plan", "3840*2160", "01:00", "", &record);
    ASSERT_EQ(table.rowCount(), 1);
    int filled = 0;
    for (int column = 0; column < 26; ++column) {
        if (auto *cell = qobject_cast<HPlanLabel *>(table.cellWidget(0, column))) {
            ++filled;
            EXPECT_EQ(cell->userData().value<void *>(), &record);
        }
    }
    EXPECT_EQ(filled, 5);
}

TEST(HPlanTable, ReleaseOutsideReportsTheRecord)
{
    HPlanTable table;
    table.clear();
    Lumo::IHResourceFile record;
    table.AddNewRow("", "Plan", "Plan", "", "", "", &record);
    table.resize(600, 400);
    table.show();
    ASSERT_TRUE(ViewMouse::WaitUntil([&] { return table.isVisible(); }));
    QSignalSpy released(&table, &HDragOutTable::DragItemReleaseSignal);
    // With 120 by 100 cells and no headers, column 1 is centred near (180, 50), well inside the
    // 600 by 400 table.
    const QPoint cell = table.visualRect(table.model()->index(0, 1)).center();
    ViewMouse::Press(table.viewport(), cell);
    ViewMouse::Move(table.viewport(), QPoint(-80, 10));
    ViewMouse::Release(table.viewport(), QPoint(-80, 10));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][1].value<void *>(), &record);
}
