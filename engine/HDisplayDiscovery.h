#pragma once

#include "DisplayInfo.h"
#include "StagecoreGlobal.h"

#include <QString>
#include <dxgi.h>

namespace Lumo {

// Lists the monitors of the adapter's display outputs with their physical size
// and EDID identity. Each monitor's EDID is read from the device that drives
// it: the DRM connector of its screen, or, where a folder of EDID files is
// given (tests, outputs without a connector), the file named after the output
// ("DISPLAY2.edid" for "\\.\DISPLAY2").
class STAGECORE_EXPORT HDisplayDiscovery
{
public:
    // Status of one monitor.
    enum Status { Described = 0, NoMonitorDevice = 1, EdidNotRead = 2 };

    // The device that drives a monitor: where its EDID lies.
    struct MonitorDevice {
        QString id;
        QString description;
        QString edidPath;
        bool active = false;
    };

    explicit HDisplayDiscovery(QString edidFolder = QString(), QString drmFolder = QStringLiteral("/sys/class/drm"));

    // Fills result anew; 0 when every monitor was described, else the status of
    // the last one that was not (it is left out of the list).
    int EnumerateDisplayInfos(DisplayInfos &result) const;
    int QueryMonitorDisplayInfo(const DXGI_OUTPUT_DESC &output, DisplayInfo &info) const;
    bool FindMonitorDisplayDevice(const DXGI_OUTPUT_DESC &output, MonitorDevice &device) const;

    // Whether a DRM connector folder ("card0-HDMI-A-1") drives the screen of that
    // name ("HDMI-A-1", or "HDMI-1" as X names it).
    static bool ConnectorDrivesScreen(const QString &connectorFolder, const QString &screenName);

private:
    QString edidFolder;
    QString drmFolder;
};

} // namespace Lumo
