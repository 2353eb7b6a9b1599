/*
 * Presses cells of a small project table and checks which record id the table reports. The id
 * travels in the userData of the item under the pointer, so cells without an item or without an id
 * report nothing, and neither does the empty space below the rows.
 */
#include "HProjectListTableWidget.h"
#include "HProjectListTableWidgetItem.h"
#include "TestPatience.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The table takes ownership of the item when it is passed to setItem.
HProjectListTableWidgetItem *Item(const QString &text, const QString &recordId)
{
    auto *item = new HProjectListTableWidgetItem(text);
    item->userData = recordId;
    return item;
}

} // namespace

TEST(HProjectListTableWidget, APressReportsTheRecordIdOfTheCellUnderIt)
{
    HProjectListTableWidget table(nullptr);
    table.resize(600, 400);
    table.setColumnCount(4);
    table.setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        table.setRowHeight(row, 80);
        // Columns 0 and 3 hold widgets but no items, so there is no id to find under them.
        table.setCellWidget(row, 0, new QLabel("picture"));
        table.setCellWidget(row, 3, new QLabel("buttons"));
    }
    table.setItem(0, 1, Item("/shows/a.lmpp", "id-a"));
    table.setItem(0, 2, Item("2026-01-01 10:00:00", "id-a"));
    // This item has an empty id, and the cell to its right gets no item at all: two different ways
    // to have nothing to report.
    table.setItem(1, 1, Item("/shows/b.lmpp", ""));
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table, TestPatience::EffectMs));

    QSignalSpy pressed(&table, &HProjectListTableWidget::on_listWidgetProjectListMode_itemClickedSignal);
    // Gives viewport coordinates, the ones the view's mouse events use.
    auto centre = [&](int row, int column) {
        return QPoint(table.columnViewportPosition(column) + table.columnWidth(column) / 2,
                      table.rowViewportPosition(row) + table.rowHeight(row) / 2);
    };
    struct Case { const char *what; QPoint at; Qt::MouseButton button; QString want; };
    // An empty wanted id means that no signal may come. The last point lies 100 pixels below the
    // top of a row 80 high, so 20 pixels under the table's end.
    const Case cases[] = {
        {"name cell", centre(0, 1), Qt::LeftButton, "id-a"},
        {"time cell, right button", centre(0, 2), Qt::RightButton, "id-a"},
        {"thumbnail column", centre(0, 0), Qt::LeftButton, ""},
        {"operation column", centre(0, 3), Qt::LeftButton, ""},
        {"item without a record id", centre(1, 1), Qt::LeftButton, ""},
        {"row without an item", centre(1, 2), Qt::LeftButton, ""},
        {"below the last row", QPoint(centre(0, 1).x(), table.rowViewportPosition(1) + 100), Qt::LeftButton, ""},
    };
    for (const Case &c : cases) {
        pressed.clear();
        QTest::mousePress(table.viewport(), c.button, {}, c.at);
        // Ends the press, so the next case does not start with a button held down.
        QTest::mouseRelease(table.viewport(), c.button, {}, c.at);
        if (c.want.isEmpty()) {
            EXPECT_EQ(pressed.count(), 0) << c.what;
        } else {
            ASSERT_EQ(pressed.count(), 1) << c.what;
            EXPECT_EQ(pressed[0][0].toString(), c.want) << c.what;
        }
    }
}
