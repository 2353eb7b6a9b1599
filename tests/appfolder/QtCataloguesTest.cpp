#include "ChineseCatalogues.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt's own dialogs and buttons (file dialogs, standard buttons) speak the
// program's language too.
TEST(QtCatalogues, QtsOwnTextsShowInChinese)
{
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    struct Case { const char *context, *source, *chinese; };
    const Case cases[] = {
        {"QFileDialog", "Look in:", "查找范围："},
        {"QPlatformTheme", "Cancel", "取消"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.chinese)) << c.source;
}
