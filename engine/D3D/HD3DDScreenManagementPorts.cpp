// The controller's display ports: the DXGI outputs merged with the monitors the
// display discovery knows, one port per display, laid side by side.
#include "HD3DDScreenManagement.h"

#include "HDisplayDiscovery.h"
#include "HLogger.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Lumo;

namespace {

// "\\.\DISPLAY": the display number follows.
constexpr int kDeviceNamePrefix = 11;

// One row per corner, clockwise from the top left with y pointing down, each as x, y, 0, 1. Left
// 1920 with a size of 1280 by 720 gives (1920, 0), (3200, 0), (3200, 720) and (1920, 720).
HXMFLOAT4X4 Corners(float left, float width, float height)
{
    return HXMFLOAT4X4(DirectX::XMFLOAT4X4(left, 0, 0, 1, left + width, 0, 0, 1, left + width, height, 0, 1, left,
                                           height, 0, 1));
}

} // namespace

// Fills the factory and adapter list kept as members; ResetSimulativeScreen then walks the outputs
// of that list.
HRESULT HD3DDScreenManagement::EnumerateAdapters()
{
    return DxgiAdapterInfo::EnumerateAdapters(dxgiFactory_, adapters_);
}

HRESULT HD3DDScreenManagement::EnumerateOutputs(DxgiAdapterInfo &adapter)
{
    return DxgiAdapterInfo::EnumerateOutputs(adapter);
}

DisplayInfos HD3DDScreenManagement::DiscoverDisplays()
{
    DisplayInfos infos;
    HDisplayDiscovery().EnumerateDisplayInfos(infos);
    return infos;
}

// The key is captured by value, so the predicate can outlive the argument. A record without
// identity text never matches, not even an empty key.
HD3DDScreenManagement::Predicate HD3DDScreenManagement::MatchScreenByKey(const QString &key)
{
    return [key](const HSimulativeScreen &screen) {
        return !screen.edid.isEmpty() && screen.edid.compare(key, Qt::CaseInsensitive) == 0;
    };
}

HD3DDScreenManagement::Predicate HD3DDScreenManagement::MatchScreenByDeviceName(const QString &deviceName)
{
    return [deviceName](const HSimulativeScreen &screen) {
        return screen.deviceName.compare(deviceName, Qt::CaseInsensitive) == 0;
    };
}

// The lookup is case-sensitive, unlike MatchScreenByDeviceName, so the name must be spelled as the
// output reported it.
QRect HD3DDScreenManagement::DesktopRect(const QString &deviceName) const
{
    return desktopRects_.value(deviceName);
}

// Compares the tails character by character as text, and a tail that is the beginning of the other
// sorts first: DISPLAY1 comes before DISPLAY10. Equal names are not less in either direction, as
// std::sort requires.
bool HD3DDScreenManagement::ScreenDeviceNameLess(const HSimulativeScreen &a, const HSimulativeScreen &b)
{
    const QString &x = a.deviceName, &y = b.deviceName;
    int k = kDeviceNamePrefix;
    for (; k < x.size() && k < y.size(); ++k) {
        if (x[k] != y[k])
            return x[k].unicode() < y[k].unicode();
    }
    return x.size() < y.size() && k < y.size();
}

void HD3DDScreenManagement::ResetSimulativeScreen(bool all)
{
    RemoveScreenUnits(all ? -1 : 0);
    // Cleared first so that a display no longer attached is not still reported by DesktopRect.
    desktopRects_.clear();
    EnumerateAdapters();
    const DisplayInfos displays = DiscoverDisplays();
    QList<HSimulativeScreen> found;
    // The left edge of the next new port. Ports line up in the order the outputs are listed, not
    // by desktop position: after one 1920 wide, the next starts at 1920.
    float x = 0.0f;
    const HMONITOR primaryMonitor = DxgiAdapterInfo::PrimaryMonitor();
    QString primaryKey;
    for (const std::unique_ptr<DxgiAdapterInfo> &adapter : adapters_) {
        for (IDXGIOutput *output : adapter->outputs) {
            DXGI_OUTPUT_DESC desc = {};
            if (!output || FAILED(output->GetDesc(&desc)))
                continue;
            const QString device = QString::fromWCharArray(desc.DeviceName);
            // Stays empty when the discovery does not list this output's device; the port is then
            // matched by device name alone.
            QString key;
            for (const DisplayInfo &display : displays.displays) {
                if (display.deviceName != device)
                    continue;
                key = device;
                HLogger::Instance()->log(HLogLevel::Info,
                                         "HD3DDScreenManagement::ResetSimulativeScreen DisplayInfo EDID: {}",
                                         key.toStdString());
            }
            const bool primary = desc.Monitor == primaryMonitor;
            if (primary)
                primaryKey = key;
            const int w = desc.DesktopCoordinates.right - desc.DesktopCoordinates.left;
            const int h = desc.DesktopCoordinates.bottom - desc.DesktopCoordinates.top;
            desktopRects_.insert(device, QRect(desc.DesktopCoordinates.left, desc.DesktopCoordinates.top, w, h));
            // Shared by new and already found ports, so a display reported more than once ends
            // with the values of its last report.
            const auto update = [&](HSimulativeScreen &screen) {
                screen.width = w;
                screen.height = h;
                screen.edid = key;
                screen.primary = primary;
            };
            auto known = key.isEmpty() ? found.end() : std::find_if(found.begin(), found.end(), MatchScreenByKey(key));
            if (known != found.end()) {
                update(*known);
                HLogger::Instance()->log(HLogLevel::Info, "HD3DDScreenManagement::ResetSimulativeScreen find EDID: {}",
                                         key.toStdString());
                continue;
            }
            // Second chance for an output without a key, or one whose earlier report had none, so
            // that a device still gets a single port.
            known = std::find_if(found.begin(), found.end(), MatchScreenByDeviceName(device));
            if (known != found.end()) {
                update(*known);
                HLogger::Instance()->logText(
                    HLogLevel::Info,
                    QString("HD3DDScreenManagement::ResetSimulativeScreen update width: %1, height: %2, edid: %3")
                        .arg(w)
                        .arg(h)
                        .arg(key)
                        .toStdString());
                continue;
            }
            HSimulativeScreen screen;
            screen.deviceName = device;
            screen.hideName = true;
            screen.visible = true;
            screen.vertex = Corners(x, float(w), float(h));
            update(screen);
            x += float(w);
            found.append(screen);
        }
    }
    // Sorted before naming, so the port numbers follow the device names and not the order of the
    // adapters.
    std::sort(found.begin(), found.end(), ScreenDeviceNameLess);
    // The primary display is listed first with number 1. If DISPLAY2 of three is primary, it gets
    // 1, DISPLAY1 gets 2 and DISPLAY3 gets 3.
    const auto primary = std::find_if(found.begin(), found.end(), [](const HSimulativeScreen &s) { return s.primary; });
    if (primary != found.end()) {
        primary->name = QCoreApplication::translate("HD3DDScreenManagement", "Main Port") + "1";
        portList_.append(*primary);
    }
    // Starts at 2 even when no primary display was found, leaving number 1 to the main port.
    int number = 2;
    for (HSimulativeScreen &screen : found) {
        if (screen.primary)
            continue;
        screen.name = QCoreApplication::translate("HD3DDScreenManagement", "Port") + QString::number(number++);
        portList_.append(screen);
    }
    // When no output was found, the key from the previous listing is kept.
    if (!found.isEmpty())
        primaryPortKey_ = primaryKey;
    screenUnitIds_.clear();
    for (const HSimulativeScreen &record : project_.screens) {
        IHD3DAreaUnitBase *unit = AddScreenUnitFromRecord(record);
        // A 0 holds the place of a record that got no unit, so that positions here keep matching
        // those in project_.screens.
        screenUnitIds_.push_back(unit ? unit->GetId() : 0);
    }
}
