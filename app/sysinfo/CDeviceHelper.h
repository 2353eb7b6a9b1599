#pragma once

#include "sysinfo/CWmiHelper.h"
#include "sysinfo/DeviceInventory.h"

#include <vector>

// A hardware inventory of the machine through the WMI-shaped connection.
// Connect must come first; without it every reader returns an empty record.
class CDeviceHelper
{
public:
    virtual ~CDeviceHelper() { Disconnect(); }

    bool Connect() { return wmi_.Connect(); }
    void Disconnect() { wmi_.Disconnect(); }

    // All six readers in order, each followed by its timing line on standard output.
    DeviceInventory GetDeviceInfo();
    BaseBoardInfo GetBaseBoardInfo();
    BiosInfo GetBiosInfo();
    SystemInfo GetSystemInfo();
    CpuInfo GetCpuInfo();
    PhysicalMemoryInfos GetPhysicalMemoryInfos();
    std::vector<VideoControllerInfo> GetVideoControllerInfos();

private:
    CWmiHelper wmi_;
};
