#include "HMessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(HMessageDialog, ShowsTheMessageAndOkAccepts)
{
    HMessageDialog dialog(nullptr, "tips", "The screen layout was saved.", "OK");
    EXPECT_EQ(dialog.windowTitle(), "tips");
    EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), QString::fromUtf8("提示"));
    EXPECT_EQ(dialog.findChild<QLabel *>("label_Message")->text(), "The screen layout was saved.");
    auto *ok = dialog.findChild<QPushButton *>("pushButtonOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);

    QTimer::singleShot(0, &dialog, [ok] { ok->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
