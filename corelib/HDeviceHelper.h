#pragma once

#include "CorelibGlobal.h"
#include "DeviceInfo.h"

#include <QByteArray>

namespace Lumo {

// Facts about the machine, from meminfo (through HSystemFiles) and uname.
class CORELIB_EXPORT HDeviceHelper
{
public:
    static DeviceInfo GetInfo();
    // The "MemTotal" of a /proc/meminfo text in gigabytes; 0 when it has none.
    static double MemoryGBFromMeminfo(const QByteArray &meminfo);
};

} // namespace Lumo
