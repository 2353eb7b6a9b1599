#include "HMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton *MessageButton(HMessageBox &box, int number)
{
    return box.findChild<QPushButton *>(QString("messageButton%1").arg(number));
}

} // namespace

TEST(HMessageBox, ExecReturnsTheNumberOfTheButtonClicked)
{
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        HMessageBox box(nullptr, "Prompt", "Save the plan?", "Yes", "No", "Cancel");
        QTimer::singleShot(0, &box, [&] { MessageButton(box, number)->click(); });
        EXPECT_EQ(box.exec(), number);
    }
}

TEST(HMessageBox, ShowsOnlyButtonsWithText)
{
    HMessageBox box(nullptr, "Prompt", "Directx 11 initialization failed.", "OK", "", "");
    box.show();
    EXPECT_EQ(box.windowTitle(), "Prompt");
    EXPECT_EQ(box.findChild<QLabel *>("messageLabel")->text(), "Directx 11 initialization failed.");
    EXPECT_TRUE(MessageButton(box, 1)->isVisible());
    EXPECT_TRUE(MessageButton(box, 1)->isDefault());
    EXPECT_FALSE(MessageButton(box, 2)->isVisible());
    EXPECT_FALSE(MessageButton(box, 3)->isVisible());
}

TEST(HMessageBox, ClosingItReturnsZero)
{
    HMessageBox box(nullptr, "Prompt", "Delete?", "Yes", "No", "");
    QTimer::singleShot(0, &box, [&] { box.findChild<QToolButton *>("closeBtn")->click(); });
    EXPECT_EQ(box.exec(), 0);
}
