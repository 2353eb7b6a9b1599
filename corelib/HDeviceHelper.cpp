#include "HDeviceHelper.h"

#include "HSystemFiles.h"

#include <QList>

#include <sys/utsname.h>

namespace Lumo {

namespace {

const int newestWindowsVersion = 0x00a0;

bool MachineIs64Bit()
{
    utsname name{};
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
    for (const QByteArray &line : meminfo.split('\n')) {
        if (!line.startsWith("MemTotal:"))
            continue;
        const QList<QByteArray> fields = line.mid(9).simplified().split(' ');
        bool ok = false;
        const double kilobytes = fields.value(0).toDouble(&ok);
        return ok ? kilobytes / (1024.0 * 1024.0) : 0;
    }
    return 0;
}

} // namespace Lumo
