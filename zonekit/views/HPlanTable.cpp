/*
 * Sets up a headerless table of fixed default cell sizes that starts as a full square grid and
 * supplies its own label type for cells. After clear() it has columns but no rows.
 */
#include "HPlanTable.h"

#include "HPlanLabel.h"
#include "HPlanStyledItemDelegate.h"

#include <QHeaderView>

namespace {
constexpr int GridSize = 26;
}

HPlanTable::HPlanTable(QWidget *parent)
    : HDragOutTable(parent)
{
    setItemDelegate(new HPlanStyledItemDelegate(this));
    horizontalHeader()->setVisible(false);
    horizontalHeader()->setDefaultSectionSize(120);
    horizontalHeader()->setMinimumSectionSize(120);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(100);
    verticalHeader()->setMinimumSectionSize(100);
    setRowCount(GridSize);
    setColumnCount(GridSize);
}

HPlanTable::~HPlanTable() = default;

void HPlanTable::clear()
{
    QFont font = horizontalHeader()->font();
    font.setPointSize(9);
    horizontalHeader()->setFont(font);
    // The constructor's 26 rows are not restored, so rows must be added again before cells can be
    // filled.
    setRowCount(0);
    setColumnCount(GridSize);
}

HLabel *HPlanTable::NewCellLabel()
{
    return new HPlanLabel(this);
}
