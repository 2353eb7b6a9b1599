/*
 * Checks the font box's order, its exact matching and its behaviour without a font folder. The
 * first two tests rely on the WenQuanYi Micro Hei family being installed.
 */
#include "CustomFontComboBox.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <gtest/gtest.h>

TEST(CustomFontComboBox, FamiliesWithAFileInTheFontFolderComeFirstAndOnce)
{
    const QStringList installed = QFontDatabase().families();
    ASSERT_TRUE(installed.contains("WenQuanYi Micro Hei"));
    const QString folder = CustomFontComboBox::FontFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening for writing is enough to create empty files: the test depends on their names, not on
    // font data. One name has no installed family.
    for (const char *file : {"WenQuanYi Micro Hei.ttf", "No Such Family.ttf", "wenquanyi micro hei mono.ttc"})
        QFile(folder + "/" + file).open(QIODevice::WriteOnly);

    CustomFontComboBox box;
    // An equal count shows that moving families to the front neither adds nor drops an entry.
    ASSERT_EQ(box.count(), installed.size());
    EXPECT_EQ(box.itemText(0), "WenQuanYi Micro Hei");
    EXPECT_EQ(box.findText("WenQuanYi Micro Hei"), 0);
    int copies = 0;
    for (int i = 0; i < box.count(); ++i)
        copies += box.itemText(i) == "WenQuanYi Micro Hei";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(box.findText("No Such Family"), -1);
    QDir(folder).removeRecursively();
}

TEST(CustomFontComboBox, SetCurrentFontMatchesTheFamilyExactly)
{
    CustomFontComboBox box;
    box.SetCurrentFont(QFont("WenQuanYi Micro Hei"));
    EXPECT_EQ(box.currentText(), "WenQuanYi Micro Hei");
    box.SetCurrentFont(QFont("No Such Family"));
    // An unknown family clears the selection instead of keeping the previous one.
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(CustomFontComboBox, AMissingFolderGivesTheDatabaseOrder)
{
    // Deliberately unsorted, so that any sorting would show.
    const QStringList installed{"B", "A", "C"};
    EXPECT_EQ(CustomFontComboBox::OrderedFamilies(installed, "/nonexistent"), installed);
}
