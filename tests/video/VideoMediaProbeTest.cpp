// The video kind's media probe as its callers use it (create, the plug-in's and
// the area's edits, Media Info) against a host that accepts and never answers:
// each returns at the probe's deadline, records "unknown" and leaves no thread
// behind; and no log line names the password of an address.
#include "AreaUnitFixtures.h"
#include "ModalDialogs.h"
#include "SilentListener.h"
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

#include <gtest/gtest.h>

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
    EXPECT_LE(ProcessThreadCount(), threads);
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
    EXPECT_LE(ProcessThreadCount(), threads);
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
    EXPECT_LE(ProcessThreadCount(), threads) << "no probe is left waiting on a pool thread";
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
