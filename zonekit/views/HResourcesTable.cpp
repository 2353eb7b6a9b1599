/*
 * Sets up a resource list with a visible header, pixel-wise scrolling and plain HLabel cells. The
 * constructor and clear() share SetUpHeader, so emptying the table also writes the captions again
 * in the current language.
 */
#include "HResourcesTable.h"

#include "HLabel.h"
#include "StyledItemDelegate.h"

#include <QHeaderView>

namespace {
constexpr int ColumnCount = 5;
}

HResourcesTable::HResourcesTable(QWidget *parent)
    : HDragOutTable(parent)
{
    setItemDelegate(new StyledItemDelegate(this));
    verticalHeader()->setVisible(false);
    horizontalHeader()->setVisible(true);
    // The columns must exist first, since header labels are given only to existing columns.
    setColumnCount(ColumnCount);
    SetUpHeader();
}

HResourcesTable::~HResourcesTable() = default;

void HResourcesTable::clear()
{
    SetUpHeader();
    QFont font = horizontalHeader()->font();
    font.setPointSize(9);
    horizontalHeader()->setFont(font);
    setRowCount(0);
    setColumnCount(ColumnCount);
}

void HResourcesTable::resizeHeader(int width)
{
    // Each column gets a quarter of the width, rounded down to an even number: 803 gives 2 * 100 =
    // 200. The five together come to 1000, so the table scrolls sideways.
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, 2 * (width / 8));
}

HLabel *HResourcesTable::NewCellLabel()
{
    return new HLabel(this);
}

void HResourcesTable::SetUpHeader()
{
    setHorizontalHeaderLabels({tr("Thumbnail"), tr("Name"), tr("Type"), tr("Resolution"), tr("Duration")});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}
