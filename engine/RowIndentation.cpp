/*
 * Turns a row's tree level into its left margin: level 2 gives 49.
 */
#include "RowIndentation.h"

#include <QLayout>

void IndentRow(QLayout *rowLayout, int level)
{
    if (level <= 0)
        return;
    QMargins margins = rowLayout->contentsMargins();
    margins.setLeft(level * 20 + 9);
    rowLayout->setContentsMargins(margins);
}
