// Moviemod as the hosts load it, and its plug-in object with the dialog and
// media probe seams in place.
#include "CopiedPlugin.h"
#include "ModalDialogs.h"
#include "VideoFixtures.h"

#include "GenericPlugin.h"
#include "HCollectingDeviceDialog.h"
#include "HD3DVideoAreaUnit.h"
#include "HShowVideoInfoDialog.h"
#include "HVideoMediaProbe.h"
#include "areapanels/IHAreaAttribute.h"
#include "areapanels/IHAreaPlayState.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "resources/HVideoResourceFile.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The full capture command expected for a desktop resource made without a source, compared both on
// the new record and after a save and reload.
const QString kDesktop = QStringLiteral("-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto");

// Takes ownership of what the plug-in makes. A null result stays null through the cast, so the
// tests can compare it for a refused sub type or a cancelled dialog.
std::unique_ptr<Lumo::HVideoResourceFile> Create(IStagelinkPlugin &plugin, const QString &source, int subType)
{
    return std::unique_ptr<Lumo::HVideoResourceFile>(
        static_cast<Lumo::HVideoResourceFile *>(plugin.CreateIHResourceFile(nullptr, nullptr, source, subType)));
}

// A media probe that records what it was asked and answers one clip's facts.
class FakeProbe
{
public:
    // The probe is set through a static function and captures this object, so it serves every
    // resource made while the object lives. The fixed answer of 1280 x 720 differs from the 1920 x
    // 1080 of the other kinds, which shows whose size a record took.
    FakeProbe()
    {
        Lumo::HVideoMediaProbe::SetProbe([this](const QString &source) {
            asked << source;
            Lumo::MediaInfo info;
            info.codec = "h264";
            info.width = 1280;
            info.height = 720;
            info.duration = 5000;
            return info;
        });
    }
    // An empty function takes the capturing lambda out before the object it points to is gone.
    ~FakeProbe() { Lumo::HVideoMediaProbe::SetProbe({}); }
    QStringList asked;
};

class DeviceList
{
public:
    explicit DeviceList(QList<HCollectingDeviceDialog::Device> devices)
    {
        // The list is captured by value, so the source does not depend on the constructor's
        // argument and gives the same devices at each call.
        HCollectingDeviceDialog::SetDeviceSource([devices] { return devices; });
    }
    ~DeviceList() { HCollectingDeviceDialog::SetDeviceSource({}); }
};

} // namespace

// The order matters because an item's index is also its sub type, the number the other tests pass
// when they create a resource.
TEST(Moviemod, RegistersTheFourKindsInOrder)
{
    CopiedPlugin loaded(LUMO_MOVIEMOD, "video");
    ASSERT_NE(loaded.plugin, nullptr);
    EXPECT_EQ(QFileInfo(LUMO_MOVIEMOD).fileName(), "Moviemod.so");
    const IPluginRegisterInfo *info = loaded.plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, "video");
    // One expected text serves both addText and addTextTr, so the table holds it once.
    struct Item {
        const char *key, *addText, *displayName, *icon0, *icon1;
        bool localFile;
        const char *filterText;
    };
    const Item items[] = {
        {"video", "Add video file", "Video", "video0.png", "video1.png", true, "Video File"},
        {"networkMedia", "Add network media", "networkMedia", "networkMedia0.png", "networkMedia1.png", false, ""},
        {"desktopMedia", "Add Desktop media", "desktopMedia", "desktopCut0.png", "desktopCut1.png", false, ""},
        {"collectingDevice", "Add collecting device", "Collecting device", "collectingDevice0.png",
         "collectingDevice1.png", false, ""},
    };
    // An assertion rather than an expectation, since the loop below indexes four items and must
    // not run on a shorter list.
    ASSERT_EQ(info->items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const IPluginRegisterInfoItem &item = *info->items[i];
        EXPECT_EQ(item.key, items[i].key);
        EXPECT_EQ(item.addText, items[i].addText);
        EXPECT_EQ(item.addTextTr, items[i].addText);
        EXPECT_EQ(item.displayName, items[i].displayName);
        EXPECT_EQ(item.icon0, items[i].icon0);
        EXPECT_EQ(item.icon1, items[i].icon1);
        EXPECT_EQ(item.localFile, items[i].localFile);
        EXPECT_EQ(item.filterText, items[i].filterText);
        EXPECT_EQ(item.subType, i);
    }
    EXPECT_EQ(info->items[0]->fileFilter,
              "*.mp4 *.3gp *.avi *.rmvb *.wmv *.flv *.mkv *.dat *.f4v *.mov *.mpg *.trp *.ts *.vob *.webm *.asf *.ac3;");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The trailing slash is part of the value: record paths are formed by appending the id and the
    // extension directly to it.
    EXPECT_EQ(loaded.plugin->resourceDir, config + "/resource/video/");
    EXPECT_TRUE(QDir(loaded.plugin->thumbnailDir).exists());
    // The library file is named Moviemod.so, yet the path the plug-in keeps ends in upper case.
    // Code that compares this path has to allow for that.
    EXPECT_TRUE(loaded.plugin->modulePath.endsWith("/MOVIEMOD.SO"));
}

TEST(Moviemod, LoadsRecordsAndMakesUnits)
{
    CopiedPlugin loaded(LUMO_MOVIEMOD, "video");
    ASSERT_NE(loaded.plugin, nullptr);
    // The sub types run from 0 to 3, so 4 is the first one outside the range and gives no record
    // instead of a default kind.
    EXPECT_EQ(Create(*loaded.plugin, "", 4), nullptr);
    auto desktop = Create(*loaded.plugin, "", 2);
    ASSERT_NE(desktop, nullptr);
    // The record is written to the path it chose for itself, and the load below reads that same
    // file back.
    ASSERT_TRUE(desktop->Save(desktop->fileDes));
    const QSharedPointer<Lumo::IHResourceFile> read = loaded.plugin->LoadIHResourceFile(desktop->fileDes);
    ASSERT_FALSE(read.isNull());
    // Loading stamps the record with the path of the module that read it.
    EXPECT_EQ(read->pluginPath, loaded.plugin->modulePath);
    EXPECT_EQ(qobject_cast<Lumo::HVideoResourceFile *>(read.data())->data.url, kDesktop);
    // A file that does not exist gives a null pointer, so callers have to test the result.
    EXPECT_TRUE(loaded.plugin->LoadIHResourceFile(desktop->fileDes + ".missing").isNull());
    // The encoded name is a temporary that lives until the end of this statement, so the character
    // pointer is good for the call only. The unit is declared after the loaded plug-in and is
    // therefore destroyed before it.
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(
        loaded.plugin->CreateIHD3DAreaUnit(3, QFile::encodeName(desktop->fileDes).constData()));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetId(), 3);
    EXPECT_TRUE(unit->SharedHandled());
}

TEST(Moviemod, MakesTheVideoRowWithTheVideoPanel)
{
    CopiedPlugin loaded(LUMO_MOVIEMOD, "video");
    ASSERT_NE(loaded.plugin, nullptr);
    std::unique_ptr<IHAreaPlayState> row(loaded.plugin->CreateIHAreaPlayState(nullptr));
    ASSERT_NE(row, nullptr);
    // The row comes out of the loaded library and only its interface is included here, so its
    // class is checked by its meta-object name.
    EXPECT_STREQ(row->metaObject()->className(), "HVideoAreaPlayState");
    ASSERT_NE(row->GetIHAreaAttribute(), nullptr);
    EXPECT_STREQ(row->GetIHAreaAttribute()->metaObject()->className(), "HVideoAreaAttribute");
}

TEST(MoviemodObject, CreatesEachKindWithAndWithoutASource)
{
    // The name only labels a failure. Of the expected values, url is the text with any quoting,
    // file the plain source, and probed lists the sources the media probe should have been asked
    // about.
    struct Case {
        const char *name;
        int subType;
        QString source;
        QString url, file, resourceName;
        int width, height;
        QString thumbnailEnd;
        QStringList probed;
    };
    // A source passed in is put in quotes for url and left bare in file, for all four kinds. The
    // texts the plug-in builds itself, for the desktop and the single capture device, are the same
    // in both fields and get no outer quotes.
    const Case cases[] = {
        {"file with a blank", 0, "/media/a b.mp4", "\"/media/a b.mp4\"", "/media/a b.mp4", "a b.mp4", 1280, 720,
         ".png", {"/media/a b.mp4"}},
        {"network address", 1, "rtsp://cam.local/live", "\"rtsp://cam.local/live\"", "rtsp://cam.local/live",
         "Network media", 1920, 1080, "resources_type_network_media.svg", {"rtsp://cam.local/live"}},
        {"network option text, never probed", 1, "-f x11grab -i :0", "\"-f x11grab -i :0\"", "-f x11grab -i :0",
         "Network media", 1920, 1080, "resources_type_network_media.svg", {}},
        {"desktop built", 2, "", kDesktop, kDesktop, "Desktop Capture", 1920, 1080, "resources_type_desktopCut.svg",
         {}},
        {"desktop given", 2, "screen", "\"screen\"", "screen", "Desktop Capture", 1920, 1080,
         "resources_type_desktopCut.svg", {}},
        {"one capture device", 3, "", "-f dshow -i video=\"Cam A\"", "-f dshow -i video=\"Cam A\"", "Cam A", 1920,
         1080, "resources_type_collection_device.svg", {}},
        {"capture device given", 3, "Cam B", "\"Cam B\"", "Cam B", "Collecting device", 1920, 1080,
         "resources_type_collection_device.svg", {}},
    };
    GenericPlugin plugin;
    // With exactly one device present the plug-in takes it without asking; the device case without
    // a source depends on this.
    DeviceList devices(QList<HCollectingDeviceDialog::Device>{{"Cam A", "/dev/video0"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new probe for each case, so that the list of questions starts empty.
        FakeProbe probe;
        // A dialog that opened by mistake would be closed and listed, and the check below would
        // then fail instead of the test waiting for input.
        ModalDialogs::Closer closer;
        auto record = Create(plugin, c.source, c.subType);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(closer.Seen().isEmpty()) << "no dialog";
        const Lumo::HVideoResourceFileDetailData &d = record->data;
        EXPECT_EQ(d.url, c.url);
        EXPECT_EQ(d.file, c.file);
        EXPECT_EQ(record->name, c.resourceName);
        EXPECT_EQ(record->resourceType, plugin.registerInfo->items[c.subType]->key);
        EXPECT_EQ(record->pluginType, "video");
        EXPECT_EQ(d.PluginSubType(), c.subType);
        EXPECT_EQ(record->fileDes, plugin.resourceDir + record->id + ".lmpr");
        EXPECT_TRUE(d.thumbnail.endsWith(c.thumbnailEnd)) << d.thumbnail.toStdString();
        // Only the file case takes over the probed 1280 x 720. The network address is probed as
        // well but keeps 1920 x 1080.
        EXPECT_EQ(d.resolutionWidth, c.width);
        EXPECT_EQ(d.resolutionHeight, c.height);
        // The probe gets the bare source, such as /media/a b.mp4, and not the quoted url.
        EXPECT_EQ(probe.asked, c.probed);
        EXPECT_EQ(d.playDuration, d.duration);
        EXPECT_TRUE(d.hardwareAcceleration);
        EXPECT_TRUE(d.noSettingVideoDecoder);
    }
}

TEST(MoviemodObject, DialogsOfSourcelessNetworkAndDeviceResources)
{
    GenericPlugin plugin;
    FakeProbe probe;
    {
        ModalDialogs::Closer closer; // cancels
        // Cancelling the address dialog means that no record is made.
        EXPECT_EQ(Create(plugin, "", 1), nullptr);
        EXPECT_EQ(closer.Seen(), QStringList{"HNetWorkMediaDialog"});
    }
    {
        // An address typed into the dialog ends up like one passed in: quoted in url and probed,
        // hence the codec of the fake answer.
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress("rtsp://u:pw@cam.local/live"));
        auto record = Create(plugin, "", 1);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->data.url, "\"rtsp://u:pw@cam.local/live\"");
        EXPECT_EQ(record->data.codecFormat, "h264");
    }
    // With no device to pick, the plug-in falls back to its dialog, unlike the case with exactly
    // one.
    DeviceList none({});
    {
        ModalDialogs::Closer closer;
        EXPECT_EQ(Create(plugin, "", 3), nullptr);
        EXPECT_EQ(closer.Seen(), QStringList{"HCollectingDeviceDialog"});
    }
    {
        ModalDialogs::Closer closer([](QDialog *dialog) { dialog->findChild<QPushButton *>("pushButtonOk")->click(); });
        auto record = Create(plugin, "", 3);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->name, "Collecting device");
        // Accepting the dialog with nothing to choose still makes a record. Its device name is
        // empty, so the command holds an empty pair of quotes and the resource keeps the general
        // name of its kind.
        EXPECT_EQ(record->data.url, "-f dshow -i video=\"\"");
    }
}

// The return value tells the outcomes apart: 1 after an accepted edit, 0 for a missing record or a
// capture device, and -1 for a video file.
TEST(MoviemodObject, EditByKind)
{
    GenericPlugin plugin;
    FakeProbe probe;
    EXPECT_EQ(plugin.EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
    auto desktop = Create(plugin, "", 2);
    ASSERT_NE(desktop, nullptr);
    {
        ModalDialogs::Closer closer([](QDialog *dialog) { dialog->findChild<QPushButton *>("pushButtonOk")->click(); });
        EXPECT_EQ(plugin.EditIHResourceFile(nullptr, desktop.get(), nullptr, 0), 1) << "saved although unchanged";
        // The record had not been saved before, so the file can only come from the edit.
        EXPECT_TRUE(QFileInfo::exists(desktop->fileDes));
    }
    // Set before the device record is made, so that creating it opens no dialog.
    DeviceList one(QList<HCollectingDeviceDialog::Device>{{"Cam A", "/dev/video0"}});
    auto device = Create(plugin, "", 3);
    {
        ModalDialogs::Closer closer;
        EXPECT_EQ(plugin.EditIHResourceFile(nullptr, device.get(), nullptr, 0), 0);
        EXPECT_TRUE(closer.Seen().isEmpty());
    }
    auto network = Create(plugin, "rtsp://cam.local/live", 1);
    {
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress("rtsp://cam.local/other"));
        EXPECT_EQ(plugin.EditIHResourceFile(nullptr, network.get(), nullptr, 0), 1);
        // Creating a record puts quotes around the address but editing does not, so code that
        // reads url meets both forms.
        EXPECT_EQ(network->data.url, "rtsp://cam.local/other") << "as typed, without quotes";
        // Creating the network record had already probed the first address, so only the last
        // question belongs to the edit.
        EXPECT_EQ(probe.asked.last(), "rtsp://cam.local/other");
    }
    auto file = Create(plugin, "/media/clip.mp4", 0);
    {
        ModalDialogs::Closer closer;
        EXPECT_EQ(plugin.EditIHResourceFile(nullptr, file.get(), nullptr, 0), -1);
    }
}

TEST(MoviemodObject, MediaInfoAfterAnAddressEditShowsAndProbesTheNewAddress)
{
    GenericPlugin plugin;
    QStringList asked;
    // A source that answers without a video stream: Media Info asks again.
    Lumo::HVideoMediaProbe::SetProbe([&asked](const QString &source) {
        asked << source;
        return Lumo::MediaInfo();
    });
    auto network = Create(plugin, "rtsp://cam.local/old", 1);
    ASSERT_NE(network, nullptr);
    {
        ModalDialogs::Closer closer(VideoFixtures::TypeAddress("rtsp://cam.local/new"));
        ASSERT_EQ(plugin.EditIHResourceFile(nullptr, network.get(), nullptr, 0), 1);
    }
    // Drops the questions from creating and editing, so what is left comes from the dialog alone.
    asked.clear();
    HShowVideoInfoDialog dialog;
    dialog.SetResource(network.get());
    Lumo::HVideoMediaProbe::SetProbe({});
    // The location shown has to follow the edit too; a stale address here would mean that the edit
    // had changed only part of the record.
    EXPECT_EQ(dialog.findChild<QLabel *>("labelLocation")->toolTip(), "rtsp://cam.local/new");
    EXPECT_EQ(asked, QStringList{"rtsp://cam.local/new"});
}

// "unknown" is what a probe cut by its deadline recorded; Media Info asks such a
// source again, also when a resolution is stored (a network record's 1920 x 1080).
TEST(MoviemodObject, MediaInfoAsksAgainForAnUnknownCodec)
{
    struct Case {
        const char *name;
        int subType;
        QString file;
    };
    const Case cases[] = {{"network media", 1, "rtsp://cam.local/live"}, {"video file", 0, "/media/clip.mp4"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeProbe probe;
        // Filled by hand and never saved. It is declared before the dialog that works on it and so
        // outlives it.
        Lumo::HVideoResourceFile record;
        record.data.SetPluginSubType(c.subType);
        record.data.file = c.file;
        record.data.codecFormat = "unknown";
        record.data.resolutionWidth = 1920;
        record.data.resolutionHeight = 1080;
        HShowVideoInfoDialog dialog;
        dialog.SetResource(&record);
        // The question uses the record's file field; url is left unset here.
        EXPECT_EQ(probe.asked, QStringList{c.file});
        EXPECT_EQ(dialog.findChild<QLabel *>("labelCodec")->text(), "h264");
        // The fresh answer wins over the stored 1920 x 1080 in what the dialog shows.
        EXPECT_EQ(dialog.findChild<QLabel *>("labelResolution")->text(), "1280 * 720");
        // The dialog writes the answer back into the record it was given, so the codec there is no
        // longer unknown.
        EXPECT_EQ(record.data.codecFormat, "h264");
    }
}
