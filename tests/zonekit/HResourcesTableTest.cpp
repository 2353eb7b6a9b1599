/*
 * Checks a table of media resources from the outside: its header, the cells a new row gets, its
 * delayed first show, and above all dragging a row out of it. Drag tests start from a
 * `ShownTable`, send a press, a move and a release to the table's viewport, and count
 * `DragItemReleaseSignal` with a spy. The record passed to `AddNewRow` travels as a raw address
 * through the cells' user data into that signal, so tests compare pointers, not contents.
 * Positions make sense once the table is visible and its columns are sized, which is why the
 * fixture does both first.
 */
#include "ResourceTreeFixtures.h"
#include "TestEnvironment.h"
#include "ViewMouse.h"
#include "resources/IHResourceFile.h"
#include "views/HLabel.h"
#include "views/HResourcesTable.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QStringList HeaderTexts(const QTableWidget &table)
{
    QStringList texts;
    for (int i = 0; i < table.columnCount(); ++i)
        texts << table.horizontalHeaderItem(i)->text();
    return texts;
}

// Gives null when the cell has no widget or holds another type. The tests dereference the result
// directly, so a missing cell ends the run with a crash instead of a failed expectation.
HLabel *Cell(const QTableWidget &table, int row, int column)
{
    return qobject_cast<HLabel *>(table.cellWidget(row, column));
}

// A shown table (past its delayed first show) with one row for `record`.
struct ShownTable {
    explicit ShownTable(Lumo::IHResourceFile *record, const QString &thumbnail)
    {
        table.resize(800, 400);
        table.AddNewRow(thumbnail, "Clip", "Video", "1920*1080", "00:10", "extra", record);
        table.show();
        // EXPECT is used because the fatal ASSERT macros return from the enclosing function, which
        // a constructor does not allow. A timeout is therefore recorded and the setup goes on.
        EXPECT_TRUE(ViewMouse::WaitUntil([this] { return table.isVisible(); }));
        // Gives each of the five columns 200 pixels, 1000 in all, so the last one starts at the
        // right edge of an 800 pixel table. Tests that press on a cell must stay within columns 0
        // to 3.
        table.resizeHeader(800);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&table, &enter);
    }
    // The point is in viewport coordinates, as `visualRect` returns it, so events using it must be
    // sent to the viewport and not to the table, whose origin lies above the header.
    QPoint CellCentre(int column) const
    {
        return table.visualRect(table.model()->index(0, column)).center();
    }
    HResourcesTable table;
};

QString Thumbnail()
{
    return ResourceTreeFixtures::WriteImage(TestEnvironment::TempRoot() + "/thumbs", "clip", Qt::green);
}

} // namespace

TEST(HResourcesTable, StartsEmptyWithTheFiveHeaders)
{
    HResourcesTable table;
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(HeaderTexts(table), (QStringList{"Thumbnail", "Name", "Type", "Resolution", "Duration"}));
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(table.hoverIndex().isValid());
}

TEST(HResourcesTable, ResizeHeaderSharesTheWidthInEighthsDoubled)
{
    struct Case { int width; int column; };
    // Dividing comes before doubling: 800 / 8 = 100 gives 200, and 1000 / 8 = 125 gives 250. Width
    // 7 pins the order, since 7 / 8 is 0 in integers, while doubling first would give 14 / 8 = 1.
    const Case cases[] = {{800, 200}, {7, 0}, {1000, 250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        HResourcesTable table;
        table.resizeHeader(c.width);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(table.columnWidth(i), c.column);
    }
}

TEST(HResourcesTable, NewRowShowsFourTextsAndCarriesTheRecord)
{
    HResourcesTable table;
    Lumo::IHResourceFile record;
    table.AddNewRow(Thumbnail(), "Clip", "Video", "1920*1080", "00:10", "extra", &record);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_FALSE(Cell(table, 0, 0)->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(Cell(table, 0, 0)->hasScaledContents());
    const QStringList shown = {Cell(table, 0, 1)->text(), Cell(table, 0, 2)->text(), Cell(table, 0, 3)->text(),
                               Cell(table, 0, 4)->text()};
    EXPECT_EQ(shown, (QStringList{"Clip", "Video", "1920*1080", "00:10"}));
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        // Each column carries the same record address, so a drag can find the record whichever
        // cell was pressed. The sixth text, "extra", must not surface in a cell.
        EXPECT_EQ(Cell(table, 0, column)->userData().value<void *>(), &record);
        EXPECT_NE(Cell(table, 0, column)->text(), "extra");
    }
    EXPECT_EQ(Cell(table, 0, 2)->alignment(), Qt::AlignCenter);
}

TEST(HResourcesTable, FirstShowComesBackAfterADelay)
{
    HResourcesTable table;
    table.resize(800, 300);
    table.show();
    EXPECT_FALSE(table.isVisible()) << "the first show hides the table for a moment";
    EXPECT_TRUE(ViewMouse::WaitUntil([&] { return table.isVisible(); }));
    // The expectation uses the width the table really has after the delay, so it holds even if the
    // window system did not grant the requested 800 pixels.
    EXPECT_EQ(table.columnWidth(0), 2 * (table.width() / 8));
}

TEST(HResourcesTable, ReleaseOutsideReportsTheShotCornerAndTheRecord)
{
    Lumo::IHResourceFile record;
    ShownTable shown(&record, Thumbnail());
    QWidget *viewport = shown.table.viewport();
    QSignalSpy released(&shown.table, &HDragOutTable::DragItemReleaseSignal);

    const QPoint press = shown.CellCentre(1);
    const QPoint outside(-300, -200);
    ViewMouse::Press(viewport, press);
    ViewMouse::Move(viewport, outside);
    // The shot has to be looked up between move and release, while the drag is running. Searching
    // direct children leaves out the cell widgets, which live under the viewport.
    auto *shot = shown.table.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isWindow());
    EXPECT_EQ(shot->size(), QSize(196, 136));
    ViewMouse::Release(viewport, outside);

    ASSERT_EQ(released.size(), 1);
    const QPoint cellTopLeft = shown.table.cellWidget(0, 1)->pos();
    // The corner starts at the pressed cell's corner and moves as far as the cursor did.
    // Horizontally, a cell at 200 pressed near 300 and dragged to -300 shifts by -600, which puts
    // the corner near -400, about 100 left of the cursor.
    EXPECT_EQ(released[0][0].toPoint(), shown.table.mapToGlobal(cellTopLeft + (outside - press)))
        << "the shot's corner, not the cursor";
    EXPECT_NE(released[0][0].toPoint(), viewport->mapToGlobal(outside));
    EXPECT_EQ(released[0][1].value<void *>(), &record);
}

TEST(HResourcesTable, ReleaseInsideReportsNothing)
{
    Lumo::IHResourceFile record;
    ShownTable shown(&record, Thumbnail());
    QSignalSpy released(&shown.table, &HDragOutTable::DragItemReleaseSignal);
    ViewMouse::Press(shown.table.viewport(), shown.CellCentre(1));
    ViewMouse::Move(shown.table.viewport(), shown.CellCentre(3));
    ViewMouse::Release(shown.table.viewport(), shown.CellCentre(3));
    EXPECT_EQ(released.size(), 0);
}

TEST(HResourcesTable, RowWithoutThumbnailStillDragsOut)
{
    Lumo::IHResourceFile record;
    ShownTable shown(&record, "/nowhere/missing.png");
    // Proves the precondition: the path leads to no image, so the drag that follows starts on a
    // cell with a null pixmap and must still deliver the record.
    EXPECT_TRUE(Cell(shown.table, 0, 0)->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy released(&shown.table, &HDragOutTable::DragItemReleaseSignal);
    ViewMouse::Press(shown.table.viewport(), shown.CellCentre(0));
    ViewMouse::Move(shown.table.viewport(), QPoint(-50, -50));
    ViewMouse::Release(shown.table.viewport(), QPoint(-50, -50));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][1].value<void *>(), &record);
}

TEST(HResourcesTable, PressBesideTheCellsKeepsTheEarlierRow)
{
    Lumo::IHResourceFile record;
    ShownTable shown(&record, Thumbnail());
    QWidget *viewport = shown.table.viewport();
    QSignalSpy released(&shown.table, &HDragOutTable::DragItemReleaseSignal);
    ViewMouse::Press(viewport, shown.CellCentre(1));
    ViewMouse::Release(viewport, shown.CellCentre(1));

    const QPoint belowRows(40, viewport->height() - 5);
    // Makes sure the second press really misses: `rowAt` returns -1 below the last row. The drag
    // then has to report the record remembered from the first press.
    ASSERT_LT(shown.table.rowAt(belowRows.y()), 0);
    ViewMouse::Press(viewport, belowRows);
    ViewMouse::Move(viewport, QPoint(-50, -50));
    ViewMouse::Release(viewport, QPoint(-50, -50));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][1].value<void *>(), &record);
}

TEST(HResourcesTable, ReleaseAfterTheRowsWentReportsNothing)
{
    Lumo::IHResourceFile record;
    ShownTable shown(&record, Thumbnail());
    QWidget *viewport = shown.table.viewport();
    QSignalSpy released(&shown.table, &HDragOutTable::DragItemReleaseSignal);
    ViewMouse::Press(viewport, shown.CellCentre(1));
    shown.table.clear();
    // Cell widgets queued with `deleteLater` would otherwise survive until an event loop runs.
    // Flushing them here means the move and release meet widgets that are really gone, not ones
    // merely waiting for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ViewMouse::Move(viewport, QPoint(-50, -50));
    ViewMouse::Release(viewport, QPoint(-50, -50));
    EXPECT_EQ(released.size(), 0);
}

TEST(HResourcesTable, ClearKeepsTheHeaderWithNoRows)
{
    HResourcesTable table;
    Lumo::IHResourceFile record;
    table.AddNewRow(Thumbnail(), "a", "b", "c", "d", "e", &record);
    // Plain `QTableWidget::clear()` removes the header items and keeps the row count. This table's
    // `clear()` must do the reverse, and the header's font size and resize mode have to hold
    // afterwards too.
    table.clear();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 5);
    EXPECT_EQ(HeaderTexts(table), (QStringList{"Thumbnail", "Name", "Type", "Resolution", "Duration"}));
    EXPECT_EQ(table.horizontalHeader()->font().pointSize(), 9);
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}
