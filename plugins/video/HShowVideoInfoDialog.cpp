/*
 * Feeds a video resource into the shared media info dialog and writes probed facts back to it.
 * SetResource must supply a resource before Probe or KeepProbed runs, since both dereference
 * resource_.
 */
#include "HShowVideoInfoDialog.h"

#include "HMediaAddress.h"
#include "HVideoMediaProbe.h"
#include "HVideoSource.h"
#include "resources/HVideoResourceFile.h"

HShowVideoInfoDialog::HShowVideoInfoDialog(QWidget *parent)
    : HMediaInfoDialog(staticMetaObject, QT_TRANSLATE_NOOP("HShowVideoInfoDialog", "Media Info"), parent,
                       QSize(544, 308))
{
}

void HShowVideoInfoDialog::SetResource(Lumo::HVideoResourceFile *resource)
{
    // Set before InitResourceInfo so that the overrides find the new resource should the base call
    // them from there.
    resource_ = resource;
    InitResourceInfo(resource, resource ? &resource->data.codecFormat : nullptr);
}

std::optional<Lumo::MediaInfo> HShowVideoInfoDialog::Probe(const QString &file)
{
    QString source = file;
    switch (resource_->data.PluginSubType()) {
    case Lumo::HVideoSource::File:
        break;
    case Lumo::HVideoSource::NetworkMedia:
        // The quotes come off first, so that the check and the probe see the same address.
        source = Lumo::HMediaAddress::Unquoted(file);
        if (!Lumo::HMediaAddress::IsNetworkAddress(source))
            return std::nullopt;
        break;
    default:
        // A desktop or capture device specification is no media to probe.
        return std::nullopt;
    }
    Lumo::MediaInfo info = Lumo::HVideoMediaProbe::Read(source);
    // KeepProbed writes width and height into the resource. With the stored size filled in, say
    // 1920 by 1080, that write changes nothing after a timeout.
    if (info.timedOut) {
        // Only the codec says that nothing is known; the stored facts stay.
        info.width = resource_->data.resolutionWidth;
        info.height = resource_->data.resolutionHeight;
        info.duration = resource_->data.duration;
    }
    return info;
}

void HShowVideoInfoDialog::KeepProbed(const Lumo::MediaInfo &info)
{
    HMediaInfoDialog::KeepProbed(info);
    resource_->data.resolutionWidth = info.width;
    resource_->data.resolutionHeight = info.height;
}

QString HShowVideoInfoDialog::ShownLocation(const QString &file) const
{
    return Lumo::HMediaAddress::Printable(file);
}
