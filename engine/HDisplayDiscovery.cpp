/*
 * Walks the outputs of the DXGI adapters and builds one record per monitor with its pixel
 * rectangle, its physical size and an identity taken from its EDID. For each output the
 * enumeration calls the single-monitor query, which first finds where the EDID lies, then parses
 * it, and fills the record only when both steps worked. The EDID comes from a folder of files
 * named after the outputs or from the DRM connector folder that matches the Qt screen. The two
 * folder paths are fixed at construction and the queries are const, so nothing carries over
 * between calls.
 */
#include "HDisplayDiscovery.h"

#include "HEdidBlock.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <wrl/client.h>

#include <algorithm>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// A monitor handle is the address of its QScreen. The lookup compares addresses and never
// dereferences the handle, so one that matches no current screen gives null.
QScreen *ScreenOf(HMONITOR monitor)
{
    // The screen list needs a QGuiApplication; under a plain QCoreApplication, or with no
    // application at all, the cast gives null.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [monitor](QScreen *screen) { return reinterpret_cast<HMONITOR>(screen) == monitor; });
    return found == screens.end() ? nullptr : *found;
}

bool IsPrimary(HMONITOR monitor)
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen()) == monitor;
}

// Device pixels, as the outputs' desktop coordinates are.
RECT DeviceRect(const QRect &logical, qreal ratio)
{
    // Right and bottom are taken from left + width and top + height, because QRect::right() and
    // bottom() lie one less. A width of 1280 at 0 with ratio 1.5 gives a right edge of 1920.
    return {LONG(qRound(logical.left() * ratio)), LONG(qRound(logical.top() * ratio)),
            LONG(qRound((logical.left() + logical.width()) * ratio)),
            LONG(qRound((logical.top() + logical.height()) * ratio))};
}

void Unite(RECT &into, const RECT &rect)
{
    // An empty rectangle is replaced, not merged. Otherwise its zero corner would count: a single
    // output from 1920 to 3840 would give a desktop from 0 to 3840.
    if (into.right <= into.left || into.bottom <= into.top) {
        into = rect;
        return;
    }
    into = {std::min(into.left, rect.left), std::min(into.top, rect.top), std::max(into.right, rect.right),
            std::max(into.bottom, rect.bottom)};
}

// "DISPLAY2" of "\\.\DISPLAY2".
QString OutputName(const DXGI_OUTPUT_DESC &output)
{
    const QString name = QString::fromWCharArray(output.DeviceName);
    // Without a backslash lastIndexOf gives -1, so the whole name is kept.
    return name.mid(name.lastIndexOf('\\') + 1);
}

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as no bytes, which the EDID parser refuses as too short.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Portrait pixels with a landscape image size (or the other way round) swap the size.
void OrientLikeTheRect(DisplayInfo &info)
{
    // For example 1080 x 1920 pixels with 600 x 340 mm become 340 x 600 mm. A square counts as
    // portrait on either side.
    const double rectWidth = info.monitorRect.right - info.monitorRect.left;
    const double rectHeight = info.monitorRect.bottom - info.monitorRect.top;
    const bool physicalLandscape = double(info.physicalWidth) / double(info.physicalHeight) > 1.0;
    const bool pixelLandscape = rectWidth / rectHeight > 1.0;
    if (physicalLandscape != pixelLandscape)
        std::swap(info.physicalWidth, info.physicalHeight);
}

} // namespace

HDisplayDiscovery::HDisplayDiscovery(QString edidFolder, QString drmFolder)
    : edidFolder(std::move(edidFolder))
    , drmFolder(std::move(drmFolder))
{
}

int HDisplayDiscovery::EnumerateDisplayInfos(DisplayInfos &result) const
{
    result = DisplayInfos();
    int status = Described;
    ComPtr<IDXGIFactory> factory;
    if (FAILED(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void **>(factory.GetAddressOf()))))
        return status;
    ComPtr<IDXGIAdapter> adapter;
    for (UINT a = 0; SUCCEEDED(factory->EnumAdapters(a, adapter.ReleaseAndGetAddressOf())); ++a) {
        ComPtr<IDXGIOutput> output;
        for (UINT o = 0; SUCCEEDED(adapter->EnumOutputs(o, output.ReleaseAndGetAddressOf())); ++o) {
            DXGI_OUTPUT_DESC desc = {};
            if (FAILED(output->GetDesc(&desc)))
                continue;
            // The desktop grows before the monitor is queried, so an output whose EDID cannot be
            // read still counts towards it.
            Unite(result.desktop, desc.DesktopCoordinates);
            DisplayInfo info;
            const int monitorStatus = QueryMonitorDisplayInfo(desc, info);
            if (monitorStatus != Described) {
                status = monitorStatus;
                continue;
            }
            // The index is the position in the list, not the output's number: when the second of
            // three outputs is left out, the third gets index 1.
            info.index = int(result.displays.size());
            result.displays.push_back(info);
        }
    }
    return status;
}

int HDisplayDiscovery::QueryMonitorDisplayInfo(const DXGI_OUTPUT_DESC &output, DisplayInfo &info) const
{
    MonitorDevice device;
    if (!FindMonitorDisplayDevice(output, device))
        return NoMonitorDevice;
    int widthMm = -1;
    int heightMm = -1;
    QString identity;
    // info is first written after this check, so a failed query leaves it as the caller passed it.
    if (!ReadAndParseEdid(ReadBytes(device.edidPath), widthMm, heightMm, identity))
        return EdidNotRead;

    info.deviceName = QString::fromWCharArray(output.DeviceName);
    info.deviceId = device.id;
    info.deviceString = device.description;
    info.primary = IsPrimary(output.Monitor);
    info.active = device.active;
    info.monitorRect = output.DesktopCoordinates;
    const QScreen *screen = ScreenOf(output.Monitor);
    info.workRect = screen ? DeviceRect(screen->availableGeometry(), screen->devicePixelRatio()) : info.monitorRect;
    info.physicalWidth = widthMm;
    info.physicalHeight = heightMm;
    // This must come before the ratios below, which divide by the width that matches the pixel
    // width. 1920 pixels over 480 mm give 4 pixels per millimetre and 0.25 mm per pixel.
    OrientLikeTheRect(info);
    const LONG pixels = info.monitorRect.right - info.monitorRect.left;
    info.pixelsPerMillimetre = double(pixels) / double(info.physicalWidth);
    info.millimetresPerPixel = float(info.physicalWidth) / float(pixels);
    info.edidIdentity = identity;
    return Described;
}

bool HDisplayDiscovery::FindMonitorDisplayDevice(const DXGI_OUTPUT_DESC &output, MonitorDevice &device) const
{
    // A given EDID folder replaces the connector search: an output without a file there fails and
    // does not fall back to DRM.
    if (!edidFolder.isEmpty()) {
        const QString path = edidFolder + '/' + OutputName(output) + ".edid";
        if (!QFile::exists(path))
            return false;
        device = {OutputName(output), OutputName(output), path, true};
        return true;
    }
    const QScreen *screen = ScreenOf(output.Monitor);
    if (!screen)
        return false;
    // Sorting by name makes the choice repeatable when connectors of two cards match the same
    // screen: the first one wins.
    const QStringList connectors = QDir(drmFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &connector : connectors) {
        if (!ConnectorDrivesScreen(connector, screen->name()))
            continue;
        const QString folder = drmFolder + '/' + connector;
        const QString model = screen->model().isEmpty() ? connector : screen->manufacturer() + ' ' + screen->model();
        device = {connector, model.trimmed(), folder + "/edid", ReadText(folder + "/enabled") == "enabled"};
        return true;
    }
    return false;
}

bool HDisplayDiscovery::ConnectorDrivesScreen(const QString &connectorFolder, const QString &screenName)
{
    // "card0-HDMI-A-1" captures "HDMI-A-1"; entries without a connector part, such as "card0", do
    // not match.
    static const QRegularExpression card(QStringLiteral("^card\\d+-(.+)$"));
    const QRegularExpressionMatch match = card.match(connectorFolder);
    if (!match.hasMatch() || screenName.isEmpty())
        return false;
    QString connector = match.captured(1);
    if (connector == screenName)
        return true;
    // X drops the "-A" of the HDMI type A connectors.
    return connector.replace(QStringLiteral("HDMI-A-"), QStringLiteral("HDMI-")) == screenName;
}

} // namespace Lumo
