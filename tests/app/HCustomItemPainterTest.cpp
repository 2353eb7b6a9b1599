/*
 * Checks that an item's editor is given exactly the item's rectangle, here 180 by 22 at (12, 40),
 * with no margin.
 */
#include "HCustomItemPainter.h"

#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

TEST(HCustomItemPainter, EditorCoversTheItemExactly)
{
    HCustomItemPainter painter;
    QWidget view;
    QLineEdit editor(&view);
    QStyleOptionViewItem option;
    option.rect = QRect(12, 40, 180, 22);
    painter.updateEditorGeometry(&editor, option, QModelIndex());
    EXPECT_EQ(editor.geometry(), option.rect);
}
