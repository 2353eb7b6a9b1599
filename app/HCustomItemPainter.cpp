/*
 * Lays an editor over the whole item, where the base class would leave out its icon or check box.
 */
#include "HCustomItemPainter.h"

HCustomItemPainter::HCustomItemPainter(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void HCustomItemPainter::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
