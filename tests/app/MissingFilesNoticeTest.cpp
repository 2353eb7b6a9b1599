// The notice of the files a copy lacks: every file can be read whole.
#include "ChineseCatalogues.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestPatience.h"

#include "MissingFilesNotice.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Files of a five-plan show as a nearly full medium leaves them: each plan's
// file and its picture, with paths as long as a show's folder makes them.
QStringList TenMissingFiles()
{
    QStringList files;
    for (int plan = 1; plan <= 5; ++plan) {
        const QString file = QString("/media/operator/EXHIBITION-2026/shows/Grand Hall Spring Opening/plans/"
                                     "3f9c2a71-5d4e-4b8a-9c61-0e2f7a8b%1.lmp")
                                 .arg(plan, 4, 10, QChar('0'));
        files << QString("Plan %1: %2").arg(plan).arg(file) << QString("Plan %1: %2.png").arg(plan).arg(file);
    }
    return files;
}

// True when the item, scrolled to as the operator would, shows its whole text.
bool ReadableWhole(QListWidget &list, QListWidgetItem *item)
{
    list.scrollToItem(item);
    const QRect shown = list.viewport()->rect();
    const QRect rect = list.visualItemRect(item);
    const int textWidth = QFontMetrics(list.font()).horizontalAdvance(item->text());
    const bool verticallyShown = shown.top() <= rect.top() && rect.bottom() <= shown.bottom();
    // A path wider than the list is read by scrolling sideways over its whole width.
    const bool wholeWidth = rect.width() >= textWidth
        && list.horizontalScrollBar()->maximum() + shown.width() >= rect.width();
    return verticallyShown && wholeWidth;
}

// The notice as it is shown: it fits on the screen, and each file, scrolled to,
// shows its whole text.
void ExpectEveryFileReadable(MissingFilesNotice &notice, const QStringList &files)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice, TestPatience::EffectMs));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(notice.width(), screen.width());
    EXPECT_LE(notice.height(), screen.height());
    auto *list = notice.findChild<QListWidget *>("missingFilesList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(notice.rect().contains(QRect(list->mapTo(&notice, QPoint(0, 0)), list->size())));
    ASSERT_EQ(list->count(), files.size());
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->text(), files[row]) << row;
        EXPECT_TRUE(ReadableWhole(*list, list->item(row))) << files[row].toStdString();
    }
}

} // namespace

TEST(MissingFilesNotice, EveryOneOfTenFilesCanBeReadWhole)
{
    const QStringList files = TenMissingFiles();
    MissingFilesNotice notice(nullptr, "Tips", "The copy /media/operator/Copy.lmpp is incomplete.", files, "OK");
    const int result = ModalDialogs::ExecWith(notice, [&] {
        ExpectEveryFileReadable(notice, files);
        EditDialogChecks::ClickOnWindow(notice.findChild<QPushButton *>("messageButton1"));
    });
    EXPECT_EQ(result, 1);
}

TEST(MissingFilesNotice, ItsMessageIsInTheChineseCatalogue)
{
    const char *const message = "The copy %1 is incomplete. These files could not be written:";
    ChineseCatalogues language;
    ASSERT_TRUE(language.loaded);
    EXPECT_NE(QCoreApplication::translate("ProjectsAndPlans", message), QString(message));
}
