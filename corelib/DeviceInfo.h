#pragma once

namespace Lumo {

// What the main window checks of the machine at start.
struct DeviceInfo
{
    // The toolkit's Windows version value (0x0090 Windows 7, 0x00a0 Windows 10).
    // Other systems report the newest value, as no version check applies to them.
    int windowsVersion = 0;
    double memoryGB = 0;
    bool is64Bit = false;
};

} // namespace Lumo
