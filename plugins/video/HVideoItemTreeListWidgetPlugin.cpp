/*
 * Fills a video resource's row in the resource tree and gets a thumbnail when a video file has
 * none yet. OnInit keeps the resource, cut size and thumbnail path, writes the text columns and
 * then decides whether to cut. GenerateVideoCut starts the cut from those kept values, so it needs
 * OnInit to have run. The finished image's path goes out through the base's thumbnail signal.
 */
#include "HVideoItemTreeListWidgetPlugin.h"

#include "HLanguageHelper.h"
#include "HVideoFrameCut.h"
#include "resources/HVideoResourceFile.h"
#include "views/HResourceRowText.h"

#include <QFileInfo>
#include <QTreeWidgetItem>

namespace Lumo {

namespace {

enum SubType { VideoFile = 0, NetworkMedia = 1, Desktop = 2, CaptureDevice = 3 };

} // namespace

HVideoItemTreeListWidgetPlugin::HVideoItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent), cut_(new HVideoFrameCut(this))
{
    connect(cut_, &HVideoFrameCut::Found, this, &IHTreeListResourceView::setThumbnailSignal);
}

void HVideoItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize cutSize, bool)
{
    videoResource_ = dynamic_cast<HVideoResourceFile *>(m_resource);
    cutSize_ = cutSize;
    if (!videoResource_ || !item)
        return;
    const HVideoResourceFileDetailData &data = videoResource_->data;
    item->setText(1, videoResource_->name);
    HResourceRowText::FillSize(*item, *videoResource_);
    const QString kind = KindText(data.PluginSubType());
    // An unknown kind yields a null string, and column 3 then keeps the text it had.
    if (!kind.isNull())
        item->setText(3, kind);
    m_thumbnail = thumbnailPath_ = data.thumbnail;
    m_treeItem = item;
    // Only a video file is cut: the other kinds' `file` is an address or a device.
    if (QFileInfo::exists(thumbnailPath_) || data.PluginSubType() != VideoFile)
        return;
    GenerateVideoCut();
    // There is no process when ffmpeg was not found, and polling would then wait for a file this
    // row never asked for.
    if (cut_->HasProcess())
        cut_->StartPolling();
}

// Uses the resource without a check, so it may be called only after OnInit has found a video
// resource.
QString HVideoItemTreeListWidgetPlugin::KindText(int subType) const
{
    switch (subType) {
    case VideoFile:
        return HLanguageHelper::GetInstance()->GetPluginTranslateType(videoResource_->pluginType);
    case NetworkMedia:
        return tr("Network Media");
    case Desktop:
        return tr("Desktop Media");
    case CaptureDevice:
        return tr("Collecting device");
    default:
        return QString();
    }
}

void HVideoItemTreeListWidgetPlugin::GenerateVideoCut()
{
    if (!videoResource_)
        return;
    const HVideoResourceFileDetailData &data = videoResource_->data;
    cut_->Cut(data.file, HVideoFrameCut::RowSeekTime(data.duration), cutSize_, thumbnailPath_);
}

// Runs one extra check by hand, which counts towards the pass limit like a timer's.
void HVideoItemTreeListWidgetPlugin::TimeroutSlot()
{
    cut_->Poll();
}

} // namespace Lumo
