// The video kind's media probe as its callers use it (create, the plug-in's and
// the area's edits, Media Info) against a host that accepts and never answers
// and against a name server that never answers: each returns at the probe's
// deadline, records "unknown" and leaves no thread behind for good; the
// operator's input is taken meanwhile; and no log line names the password of
// an address.
#include "AreaUnitFixtures.h"
#include "ModalDialogs.h"
#include "SilentListener.h"
#include "StallingResolver.h"
#include "TestPatience.h"
#include "VideoFixtures.h"

#include "GenericPlugin.h"
#include "HD3DVideoAreaUnit.h"
#include "HShowVideoInfoDialog.h"
#include "HVideoMediaProbe.h"
#include "resources/HVideoResourceFile.h"

#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const char kPassword[] = "Pa55wordOfTheCam";

// Every log file the run has written, each with its name.
QList<QPair<QString, QString>> LogFiles()
{
    QList<QPair<QString, QString>> logs;
    QDirIterator files(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/logs", QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            logs.append({file.fileName(), QString::fromUtf8(file.readAll())});
    }
    return logs;
}

// A probe's thread ends once what it waits for does; a test that checks that
// gives it the time.
bool ThreadsBackTo(int count)
{
    return QTest::qWaitFor([count] { return ProcessThreadCount() <= count; }, TestPatience::EffectMs);
}

class SilentSource : public ::testing::Test
{
protected:
    void SetUp() override { Lumo::HVideoMediaProbe::SetTimeout(300); }
    void TearDown() override { Lumo::HVideoMediaProbe::SetTimeout(Lumo::HFfmpegHelper::DefaultProbeTimeoutMs); }

    QString Address(const QString &path) const
    {
        return QString("rtsp://viewer:%1@127.0.0.1:%2/%3").arg(kPassword).arg(silent.Port()).arg(path);
    }

    SilentListener silent;
    GenericPlugin plugin;
};

} // namespace

TEST_F(SilentSource, CreatingANetworkResourceRecordsUnknown)
{
    const int threads = ProcessThreadCount();
    std::unique_ptr<Lumo::IHResourceFile> made(plugin.CreateIHResourceFile(nullptr, nullptr, Address("made"), 1));
    auto *record = qobject_cast<Lumo::HVideoResourceFile *>(made.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->data.codecFormat, "unknown");
    EXPECT_EQ(record->data.resolutionWidth, 1920);
    EXPECT_TRUE(ThreadsBackTo(threads));
}

TEST_F(SilentSource, BothEditsOfTheAddressRecordUnknown)
{
    AreaUnitFixtures::Device device;
    const QString lmpr = VideoFixtures::WriteVideoResource(1, "\"rtsp://cam.local/live\"");
    Lumo::HVideoResourceFile library;
    ASSERT_TRUE(library.Load(lmpr));
    Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
    ASSERT_TRUE(AreaUnitFixtures::InitOn(unit, device));
    const int threads = ProcessThreadCount();
    {
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress(Address("plugin")));
        EXPECT_EQ(plugin.EditIHResourceFile(nullptr, &library, nullptr, 0), 1);
        EXPECT_EQ(library.data.codecFormat, "unknown");
    }
    {
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress(Address("area")));
        EXPECT_EQ(unit.Edit(), 1);
    }
    Lumo::HVideoResourceFile stored;
    ASSERT_TRUE(stored.Load(lmpr));
    EXPECT_EQ(stored.data.url, Address("area"));
    EXPECT_EQ(stored.data.codecFormat, "unknown");
    EXPECT_EQ(stored.data.duration, 0);
    EXPECT_TRUE(ThreadsBackTo(threads));
}

TEST_F(SilentSource, MediaInfoShowsUnknownAndKeepsTheStoredFacts)
{
    Lumo::HVideoResourceFile record;
    record.data.SetPluginSubType(1);
    record.data.file = Address("info");
    record.data.resolutionWidth = 1920;
    record.data.resolutionHeight = 1080;
    const int threads = ProcessThreadCount();
    HShowVideoInfoDialog dialog;
    dialog.SetResource(&record);
    EXPECT_EQ(dialog.findChild<QLabel *>("labelCodec")->text(), "unknown");
    EXPECT_EQ(dialog.findChild<QLabel *>("labelResolution")->text(), "1920 * 1080");
    EXPECT_EQ(record.data.codecFormat, "unknown");
    EXPECT_TRUE(ThreadsBackTo(threads)) << "no probe is left waiting on a thread";
}

TEST_F(SilentSource, NoLogFileNamesThePassword)
{
    std::unique_ptr<Lumo::IHResourceFile> made(plugin.CreateIHResourceFile(nullptr, nullptr, Address("logged"), 1));
    ASSERT_NE(made, nullptr);
    const QList<QPair<QString, QString>> logs = LogFiles();
    bool named = false;
    for (const auto &[file, text] : logs) {
        EXPECT_FALSE(text.contains(kPassword)) << file.toStdString();
        named = named || text.contains(QString("rtsp://***@127.0.0.1:%1/logged").arg(silent.Port()));
    }
    EXPECT_TRUE(named) << "the failed probe is logged, its address without user-info";
}

namespace {

// A name server that never answers: FFmpeg's look-ups of the stalled host wait
// until the test releases them, as no time-out of FFmpeg's can break them off.
class StalledLookUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StallingResolver::Hold();
        Lumo::HVideoMediaProbe::SetTimeout(300);
        threads = ProcessThreadCount();
        // A wait that outlasts the look-up (the fault) ends here, so that the
        // test fails instead of hanging.
        QTimer::singleShot(20000, &fallback, [] { StallingResolver::Release(); });
    }
    void TearDown() override
    {
        StallingResolver::Release();
        Lumo::HVideoMediaProbe::SetTimeout(Lumo::HFfmpegHelper::DefaultProbeTimeoutMs);
        EXPECT_TRUE(ThreadsBackTo(threads)) << "the thread left in the look-up ends with it";
    }

    static QString Address(const QString &path)
    {
        return QString("rtsp://%1/%2").arg(StallingResolver::StalledHost(), path);
    }

    QObject fallback;
    int threads = 0;
    GenericPlugin plugin;
};

} // namespace

TEST_F(StalledLookUp, TheWaitEndsAtTheDeadlineWhileTheLookUpGoesOn)
{
    std::unique_ptr<Lumo::IHResourceFile> made(plugin.CreateIHResourceFile(nullptr, nullptr, Address("made"), 1));
    auto *record = qobject_cast<Lumo::HVideoResourceFile *>(made.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->data.codecFormat, "unknown");
    EXPECT_EQ(StallingResolver::Answered(), 0) << "the call returned while its look-up was held";

    AreaUnitFixtures::Device device;
    const QString lmpr = VideoFixtures::WriteVideoResource(1, "\"rtsp://cam.local/live\"");
    Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
    ASSERT_TRUE(AreaUnitFixtures::InitOn(unit, device));
    {
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress(Address("edited")));
        EXPECT_EQ(unit.Edit(), 1);
    }
    Lumo::HVideoResourceFile stored;
    ASSERT_TRUE(stored.Load(lmpr));
    EXPECT_EQ(stored.data.url, Address("edited"));
    EXPECT_EQ(stored.data.codecFormat, "unknown");
    EXPECT_EQ(StallingResolver::Answered(), 0);

    // The look-ups end after their callers are gone; their threads then end
    // without touching what the callers had (TearDown counts them).
    StallingResolver::Release();
}

// The notice of the wait is the window the input goes to: a key for another
// window is refused, and Escape on the notice gives the wait up at once, long
// before its deadline and while the look-up is still held.
TEST_F(StalledLookUp, TheOperatorsInputIsTakenDuringTheWait)
{
    Lumo::HVideoMediaProbe::SetTimeout(600000);
    QLineEdit other;
    other.setWindowTitle("Another window");
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, TestPatience::EffectMs));
    QString noticeTitle;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&noticeTitle, &other, &keys] {
        QWidget *notice = QApplication::activeModalWidget();
        if (!notice)
            return;
        keys.stop();
        noticeTitle = notice->windowTitle();
        QTest::keyClick(other.windowHandle(), Qt::Key_X);
        QTest::keyClick(notice->windowHandle(), Qt::Key_Escape);
    });
    keys.start(10);
    std::unique_ptr<Lumo::IHResourceFile> made(plugin.CreateIHResourceFile(nullptr, nullptr, Address("input"), 1));
    auto *record = qobject_cast<Lumo::HVideoResourceFile *>(made.get());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(noticeTitle.isEmpty()) << "a modal notice was up during the wait";
    EXPECT_EQ(record->data.codecFormat, "unknown");
    EXPECT_EQ(StallingResolver::Answered(), 0) << "Escape ended the wait, not the look-up";
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.text().isEmpty()) << "the blocked window got no key, then or later";
}

// A program that ends while a look-up still holds a probe's thread neither
// waits for it nor breaks when the look-up returns during the exit.
TEST_F(StalledLookUp, TheProgramExitsWhileALookUpHoldsAProbe)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::unique_ptr<Lumo::IHResourceFile> made(
                plugin.CreateIHResourceFile(nullptr, nullptr, Address("exit"), 1));
            std::atexit([] { StallingResolver::Release(); });
            std::exit(made && StallingResolver::Answered() == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
