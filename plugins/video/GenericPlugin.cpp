/*
 * Offers four kinds of video resource, told apart by sub type: file, network media, desktop and
 * capture device. Creating one runs from CreateIHResourceFile, which settles the source and may
 * ask the user, into the base class; NewRecord supplies the empty record and DescribeFile fills it
 * in. The remaining methods are factories for the views, the play state and the drawing unit,
 * except EditIHResourceFile, which opens the editor on an existing record.
 */
#include "GenericPlugin.h"

#include "HCollectingDeviceDialog.h"
#include "HD3DVideoAreaUnit.h"
#include "HMediaAddress.h"
#include "HNetWorkMediaDialog.h"
#include "HVideoAreaPlayState.h"
#include "HVideoItemTreeListWidgetPlugin.h"
#include "HVideoItemWidgetQtAVPlugin.h"
#include "HVideoMediaProbe.h"
#include "HVideoResourceEditor.h"
#include "HVideoSource.h"

#include "plugin/IPluginRegisterInfoItem.h"
#include "resources/HVideoResourceFile.h"

using Lumo::HVideoSource;

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// The last value of each row is the sub type that PickSource and DescribeFile switch on, so a new
// row needs a branch in both. QT_TRANSLATE_NOOP only marks the texts for the translation tools;
// the table itself keeps the source language.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"video", QT_TRANSLATE_NOOP("GenericPlugin", "Add video file"), QT_TRANSLATE_NOOP("GenericPlugin", "Video"),
     "video0.png", "video1.png", true,
     "*.mp4 *.3gp *.avi *.rmvb *.wmv *.flv *.mkv *.dat *.f4v *.mov *.mpg *.trp *.ts *.vob *.webm *.asf *.ac3;",
     QT_TRANSLATE_NOOP("GenericPlugin", "Video File"), HVideoSource::File},
    {"networkMedia", QT_TRANSLATE_NOOP("GenericPlugin", "Add network media"),
     QT_TRANSLATE_NOOP("GenericPlugin", "networkMedia"), "networkMedia0.png", "networkMedia1.png", false, "", "",
     HVideoSource::NetworkMedia},
    {"desktopMedia", QT_TRANSLATE_NOOP("GenericPlugin", "Add Desktop media"),
     QT_TRANSLATE_NOOP("GenericPlugin", "desktopMedia"), "desktopCut0.png", "desktopCut1.png", false, "", "",
     HVideoSource::Desktop},
    {"collectingDevice", QT_TRANSLATE_NOOP("GenericPlugin", "Add collecting device"),
     QT_TRANSLATE_NOOP("GenericPlugin", "Collecting device"), "collectingDevice0.png", "collectingDevice1.png", false,
     "", "", HVideoSource::CaptureDevice},
};

// The resolution a record gets when nothing is measured; only a file is probed for its real size.
constexpr int kLiveWidth = 1920;
constexpr int kLiveHeight = 1080;

// The source a new resource starts from when the caller gives none: the
// network dialog's address, the capture device (asked for unless there is
// exactly one) or the desktop grab. False when a dialog was not confirmed.
bool PickSource(int subType, QString *source)
{
    // A source from the caller is taken as it is, so no dialog appears. An empty source for a file
    // also passes through unchanged, as no branch below handles that kind.
    if (!source->isEmpty())
        return true;
    if (subType == HVideoSource::NetworkMedia) {
        HNetWorkMediaDialog dialog(nullptr);
        if (dialog.exec() != 1)
            return false;
        *source = dialog.GetMediaAddress();
    } else if (subType == HVideoSource::Desktop) {
        *source = HVideoSource::DesktopSpecification();
    } else if (subType == HVideoSource::CaptureDevice) {
        HCollectingDeviceDialog dialog(nullptr);
        // With exactly one device the dialog is never shown and only supplies the name. With none
        // or several it is run, and anything but a confirmation ends the creation.
        if (dialog.GetDeviceCount() != 1 && dialog.exec() != 1)
            return false;
        *source = HVideoSource::CaptureDeviceSpecification(dialog.GetDeviceName());
    }
    return true;
}

} // namespace

// Passes the address of LibraryAnchor, a function inside this library, so that the module path
// found from it is this plugin's and not the host program's.
GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("video"), kItems, QStringLiteral("video"), &LibraryAnchor, parent)
{
}

IHAreaPlayState *GenericPlugin::CreateIHAreaPlayState(QWidget *parent)
{
    return new HVideoAreaPlayState(parent);
}

Lumo::IHResourceFile *GenericPlugin::CreateIHResourceFile(Lumo::HSysConfigInfo *config,
                                                          QList<HResourceTagInfo *> *tags, const QString &source,
                                                          int subType)
{
    // The range test relies on File being the lowest and CaptureDevice the highest sub type; a
    // kind added outside these bounds would be turned away here.
    if (subType < HVideoSource::File || subType > HVideoSource::CaptureDevice)
        return nullptr;
    // Works on a copy, as the caller's source is const and a dialog may have to fill it in. A
    // cancelled dialog returns null before any record is made.
    QString picked = source;
    if (!PickSource(subType, &picked))
        return nullptr;
    return HContentPlugin::CreateIHResourceFile(config, tags, picked, subType);
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    // The cast gives null for a null pointer as well as for another resource type, and both return
    // 0 without opening an editor.
    auto *record = qobject_cast<Lumo::HVideoResourceFile *>(resource);
    if (!record)
        return 0;
    const int result = Lumo::HVideoResourceEditor(*record).EditKind(true);
    // Only a file turns the editor's 0 into -1. A file with result 1 returns 1, and a desktop
    // resource with result 0 returns 0.
    return record->data.PluginSubType() == HVideoSource::File && result == 0 ? -1 : result;
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DVideoAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HVideoResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &source,
                                 const IPluginRegisterInfoItem &item)
{
    // The cast is unchecked: the record must be of the type NewRecord creates.
    auto &video = static_cast<Lumo::HVideoResourceFile &>(record);
    Lumo::HVideoResourceFileDetailData &data = video.data;
    data.SetPluginSubType(item.subType);
    // These values are defaults that the switch may replace: a file overwrites the resolution,
    // while the three live kinds overwrite the thumbnail with a fixed picture.
    data.thumbnail = thumbnailDir + video.id + ".png";
    data.resolutionWidth = kLiveWidth;
    data.resolutionHeight = kLiveHeight;
    QString device;
    switch (item.subType) {
    case HVideoSource::File: {
        DescribeSourceFile(video, source);
        // Reads the file once and takes size, codec and duration from that single result.
        const Lumo::MediaInfo media = Lumo::HVideoMediaProbe::Read(source);
        data.resolutionWidth = media.width;
        data.resolutionHeight = media.height;
        data.codecFormat = media.codec;
        data.duration = media.duration;
        break;
    }
    case HVideoSource::NetworkMedia:
        video.name = tr("Network media");
        data.thumbnail = QStringLiteral("./images/new/resources_type_network_media.svg");
        data.iconFile = QStringLiteral("images/networkMedia0.png");
        // Only a stream address is ever opened to read its codec.
        if (Lumo::HMediaAddress::IsNetworkAddress(source))
            data.codecFormat = Lumo::HVideoMediaProbe::Read(source).codec;
        break;
    case HVideoSource::Desktop:
        video.name = tr("Desktop Capture");
        data.thumbnail = QStringLiteral("./images/new/resources_type_desktopCut.svg");
        data.iconFile = QStringLiteral("images/desktopCut0.png");
        break;
    case HVideoSource::CaptureDevice:
        // The device name is taken back out of the source text; if device stays empty, the generic
        // title is used instead.
        HVideoSource::CaptureDeviceName(source, &device);
        video.name = device.isEmpty() ? tr("Collecting device") : device;
        data.thumbnail = QStringLiteral("./images/new/resources_type_collection_device.svg");
        data.iconFile = QStringLiteral("images/collectingDevice0.png");
        break;
    }
    // Two forms of the source are kept: url holds what StoredUrl makes of it for this kind, file
    // the text exactly as given.
    data.url = HVideoSource::StoredUrl(item.subType, source);
    data.file = source;
    data.holdTime = 0.0;
    data.noClearScreen = false;
    // Comes after the switch so that a file's probed duration is the one copied, making it play in
    // full by default.
    data.playDuration = data.duration;
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HVideoItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HVideoItemWidgetQtAVPlugin(parent);
}
