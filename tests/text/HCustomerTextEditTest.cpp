/*
 * Pastes through the application clipboard into the edit widget and checks what arrives: plain
 * text in the format set at the cursor, or nothing when the data carries no text.
 */
#include "HCustomerTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(HCustomerTextEdit, PastedHtmlArrivesAsPlainTextInTheFormatAtTheCursor)
{
    HCustomerTextEdit edit;
    edit.setTextColor(Qt::green);
    auto *data = new QMimeData;
    data->setHtml("<b style='color:red'>bold</b> <i>words</i>");
    data->setText("bold words");
    QApplication::clipboard()->setMimeData(data);
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), "bold words");
    EXPECT_FALSE(edit.toHtml().contains("font-weight:600"));
    QTextCursor cursor(edit.document());
    // A cursor reports the format of the character before it, so position 2 reads the second
    // pasted letter.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::green));
}

TEST(HCustomerTextEdit, DataWithoutTextInsertsNothing)
{
    HCustomerTextEdit edit;
    auto *data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data);
    edit.paste();
    EXPECT_TRUE(edit.toPlainText().isEmpty());
}
