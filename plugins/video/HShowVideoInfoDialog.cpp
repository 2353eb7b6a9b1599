#include "HShowVideoInfoDialog.h"

#include "HLogger.h"
#include "HMediaAddress.h"
#include "resources/HVideoResourceFile.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

namespace {

enum SubType { VideoFile = 0, NetworkMedia = 1 };

int g_addressProbeTimeoutMs = 5000;

// The probe runs on a pool thread; past the time-out its result is dropped.
std::optional<Lumo::MediaInfo> ProbeWithTimeout(const QString &address)
{
    QFutureWatcher<Lumo::MediaInfo> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<Lumo::MediaInfo>::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(g_addressProbeTimeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&Lumo::HFfmpegHelper::GetMediaInfo, address));
    if (!watcher.isFinished())
        loop.exec();
    if (watcher.isFinished())
        return watcher.result();
    HLogger::Instance()->log(HLogLevel::Warning, "Media info of {}: no answer within {} ms",
                             Lumo::HMediaAddress::Printable(address).toStdString(), g_addressProbeTimeoutMs);
    return std::nullopt;
}

} // namespace

HShowVideoInfoDialog::HShowVideoInfoDialog(QWidget *parent)
    : HMediaInfoDialog(staticMetaObject, QT_TRANSLATE_NOOP("HShowVideoInfoDialog", "Media Info"), parent,
                       QSize(544, 308))
{
}

void HShowVideoInfoDialog::SetAddressProbeTimeout(int ms)
{
    g_addressProbeTimeoutMs = ms;
}

void HShowVideoInfoDialog::SetResource(Lumo::HVideoResourceFile *resource)
{
    resource_ = resource;
    InitResourceInfo(resource, resource ? &resource->data.codecFormat : nullptr);
}

std::optional<Lumo::MediaInfo> HShowVideoInfoDialog::Probe(const QString &file)
{
    switch (resource_->data.PluginSubType()) {
    case VideoFile:
        return Lumo::HFfmpegHelper::GetMediaInfo(file);
    case NetworkMedia: {
        const QString address = Lumo::HMediaAddress::Unquoted(file);
        if (!Lumo::HMediaAddress::IsNetworkAddress(address))
            return std::nullopt;
        return ProbeWithTimeout(address);
    }
    default:
        // A desktop or capture device specification is no media to probe.
        return std::nullopt;
    }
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
