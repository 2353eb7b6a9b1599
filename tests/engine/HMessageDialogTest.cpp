/*
 * Runs the message dialog to check its texts, its OK button and the translation of its title bar.
 * The dialog is modal, so the click that ends it has to be queued before exec is called.
 */
#include "ChineseCatalogues.h"
#include "HMessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(HMessageDialog, ShowsTheMessageAndOkAccepts)
{
    HMessageDialog dialog(nullptr, "tips", "The screen layout was saved.", "OK");
    EXPECT_EQ(dialog.windowTitle(), "tips");
    EXPECT_EQ(dialog.findChild<QLabel *>("label_Message")->text(), "The screen layout was saved.");
    auto *ok = dialog.findChild<QPushButton *>("pushButtonOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);

    QTimer::singleShot(0, &dialog, [ok] { ok->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(HMessageDialog, TheTitleBarSpeaksTheInterfacesLanguage)
{
    struct Case { const char *name; bool chinese; QString title; };
    const Case cases[] = {{"English", false, "Tips"}, {"Chinese", true, QString::fromUtf8("提示")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the if and before the dialog, so the Chinese texts stay installed until
        // the dialog has been built, read and destroyed. The next round then starts without them.
        std::unique_ptr<ChineseCatalogues> language;
        if (c.chinese) {
            language = std::make_unique<ChineseCatalogues>();
            ASSERT_TRUE(language->loaded);
        }
        HMessageDialog dialog(nullptr, "tips", "The number of screens must not exceed the maximum limit.", "OK");
        EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), c.title);
    }
}
