/*
 * Paints a cell in one of two ways: a decoration alone, or the standard cell with its state flags
 * adjusted. The hover test asks the table which index is under the pointer and widens it to the
 * row or column that the table selects by.
 */
#include "StyledItemDelegate.h"

#include "HDragOutTable.h"

#include <QIcon>

namespace {

bool IsHovered(const HDragOutTable *table, const QModelIndex &index)
{
    // An invalid index has row and column -1, so it matches no real cell.
    const QModelIndex hover = table->hoverIndex();
    switch (table->selectionBehavior()) {
    case QAbstractItemView::SelectRows:
        return hover.row() == index.row();
    case QAbstractItemView::SelectColumns:
        return hover.column() == index.column();
    default:
        return false;
    }
}

} // namespace

StyledItemDelegate::StyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

StyledItemDelegate::~StyledItemDelegate() = default;

void StyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.isNull()) {
        // The icon replaces the whole cell: its text, selection background and hover are not
        // drawn.
        decoration.value<QIcon>().paint(painter, option.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        return;
    }
    // The option is const, so the flags are changed in a copy.
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    const auto *table = qobject_cast<const HDragOutTable *>(option.widget);
    if (table && !(option.state & QStyle::State_Selected) && IsHovered(table, index))
        cell.state |= QStyle::State_MouseOver;
    QStyledItemDelegate::paint(painter, cell, index);
}
