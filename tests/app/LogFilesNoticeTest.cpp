#include "LogFilesNotice.h"

#include "ChineseCatalogues.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "TestPatience.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

std::atomic<int> g_clockShiftSeconds{0};

std::chrono::steady_clock::time_point ShiftedNow()
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(g_clockShiftSeconds.load());
}

// The message boxes shown beside the window, each as the texts of its labels.
QStringList NoticesAside()
{
    QStringList boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<HMessageBox *>(widget);
        if (!box || !box->isVisible() || box->isModal())
            continue;
        QStringList texts;
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        boxes << texts.join('\n');
    }
    return boxes;
}

// In a fresh process whose configuration folder can never be made: the window
// shows one notice naming the files, also after retries that fail again.
bool ToldOnceThatTheLogFilesCannotBeWritten(bool chinese, const QString &expected)
{
    QFile blocker(QDir::tempPath() + "/lumo-notice-blocker-" + QString::number(getpid()));
    blocker.open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
    HLogger::SetRetryClock(&ShiftedNow);
    std::unique_ptr<ChineseCatalogues> catalogues(chinese ? new ChineseCatalogues : nullptr);
    HLogger::Instance();
    QWidget window;
    new LogFilesNotice(&window);
    const bool shown = QTest::qWaitFor([] { return !NoticesAside().isEmpty(); }, TestPatience::EffectMs);
    for (int retry = 0; retry < 3; ++retry) {
        g_clockShiftSeconds += 10;
        LogManual("[Test],[still-unwritable={}]", retry);
    }
    QCoreApplication::processEvents();
    const QStringList notices = NoticesAside();
    const bool ok = shown && notices.size() == 1 && notices.first().contains(expected)
        && notices.first().contains("/operationLogs/");
    if (!ok)
        std::fprintf(stderr, "notices: %s\n", qPrintable(notices.join("\n---\n")));
    blocker.remove();
    return ok;
}

} // namespace

TEST(LogFilesNoticeDeathTest, TellsOnceThatTheLogFilesCannotBeWrittenInBothLanguages)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logger is not made yet
    struct Case { const char *name; bool chinese; const char *expected; };
    const Case cases[] = {
        {"English", false, "The log files cannot be written:"},
        {"Chinese", true, "无法写入日志文件："},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                const bool ok = ToldOnceThatTheLogFilesCannotBeWritten(c.chinese, QString::fromUtf8(c.expected));
                std::fflush(nullptr);
                _exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Once told, the window has the files tried again on its own: a line kept
// while the folder could not be made reaches its file without another line.
TEST(LogFilesNoticeDeathTest, KeptLinesReachTheFilesWithoutAnotherLineOnceTheFolderCanBeMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logger is not made yet
    EXPECT_EXIT(
        {
            QFile blocker(QDir::tempPath() + "/lumo-notice-blocker-" + QString::number(getpid()));
            blocker.open(QIODevice::WriteOnly);
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
            HLogger::SetRetryClock(&ShiftedNow);
            HLogger::Instance();
            LogManual("[Test],[{}]", "kept-while-unwritable");
            QWidget window;
            new LogFilesNotice(&window);
            const bool shown = QTest::qWaitFor([] { return !NoticesAside().isEmpty(); }, TestPatience::EffectMs);
            blocker.remove();
            g_clockShiftSeconds += 10;
            const QString manual = QString::fromStdString(HLogger::ManualLogPath()).replace(
                ".txt", "_" + QDate::currentDate().toString("yyyy-MM-dd") + ".txt");
            const auto written = [&] {
                QFile file(manual);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("[manual] [Test],[kept-while-unwritable]");
            };
            const bool ok = shown && QTest::qWaitFor(written, TestPatience::EffectMs);
            std::fflush(nullptr);
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
