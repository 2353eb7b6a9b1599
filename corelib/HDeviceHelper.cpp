/*
 * Collects the machine's details from uname and the meminfo text under proc.
 */
#include "HDeviceHelper.h"

#include "HSystemFiles.h"


#include <sys/utsname.h>

namespace Lumo {

namespace {

const int newestWindowsVersion = 0x00a0;

bool MachineIs64Bit()
{
    utsname name{};
    // Without uname's answer, the program's own pointer size decides. Otherwise "x86_64" and
    // "aarch64" count as 64-bit, "i686" does not.
    if (uname(&name) != 0)
        return sizeof(void *) == 8;
    return QByteArray(name.machine).contains("64");
}

} // namespace

DeviceInfo HDeviceHelper::GetInfo()
{
    DeviceInfo info;
    info.windowsVersion = newestWindowsVersion;
    info.memoryGB = MemoryGBFromMeminfo(HSystemFiles::ReadProc(QStringLiteral("meminfo")));
    info.is64Bit = MachineIs64Bit();
    return info;
}

double HDeviceHelper::MemoryGBFromMeminfo(const QByteArray &meminfo)
{
    // Kilobytes to gigabytes: 16777216 gives 16.0.
    return double(HSystemFiles::MeminfoKilobytes(meminfo, "MemTotal")) / (1024.0 * 1024.0);
}

} // namespace Lumo
