#pragma once

#include <QString>
#include <windows.h>

#include <vector>

namespace Lumo {

// One physical monitor as display discovery describes it.
struct DisplayInfo {
    int index = 0;
    // The display output's name ("\\.\DISPLAY2"), as the adapter lists it.
    QString deviceName;
    // The monitor device that drives it: its DRM connector ("card0-HDMI-A-1") or
    // the EDID file that stands for it.
    QString deviceId;
    QString deviceString;
    bool primary = false;
    bool active = false;
    RECT monitorRect = {0, 0, 0, 0};
    RECT workRect = {0, 0, 0, 0};
    // Millimetres, in the orientation of monitorRect.
    int physicalWidth = -1;
    int physicalHeight = -1;
    double pixelsPerMillimetre = 0.0;
    float millimetresPerPixel = 0.0f;
    // MD5 of the monitor's EDID hardware id, 32 lower-case hexadecimal digits.
    QString edidIdentity;
};

// Every monitor described, in enumeration order, and the union of the monitor
// rectangles (the virtual desktop).
struct DisplayInfos {
    std::vector<DisplayInfo> displays;
    RECT desktop = {0, 0, 0, 0};
};

} // namespace Lumo
