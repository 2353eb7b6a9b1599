/*
 * Checks that the Up key and the selection in a "number,number" field act on one number at a time.
 */
#include "HLocationSizeLineEdit.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(HLocationSizeLineEdit, UpAddsOneToTheNumberUnderTheCursor)
{
    HLocationSizeLineEdit edit(nullptr);
    edit.setText("100,200");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "101,200");

    edit.setCursorPosition(6);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "101,201");
}

TEST(HLocationSizeLineEdit, SelectionSnapsToOneNumber)
{
    HLocationSizeLineEdit edit(nullptr);
    edit.setText("100,200");
    // This selects one digit of "200"; the next selection spans the comma, and the number it
    // starts in wins.
    edit.setSelection(5, 1);
    EXPECT_EQ(edit.selectedText(), "200");
    edit.setSelection(1, 5);
    EXPECT_EQ(edit.selectedText(), "100");
}
