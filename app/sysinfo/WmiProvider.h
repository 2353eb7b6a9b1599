#pragma once

#include "sysinfo/WmiObject.h"

#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace Wmi {

// The classes of the "ROOT\CIMV2" namespace that the device inventory asks
// for, filled from the kernel's files (DMI and SMBIOS tables, cpuinfo, cpufreq,
// DRM) under Lumo::HSystemFiles' roots. A property whose file cannot be read is
// null; a class that is not served gives no list.
class WmiProvider
{
public:
    static std::optional<std::vector<WmiObject>> Rows(const std::u16string &className);

    // A DMI date ("12/31/2019") in WMI's date-time text form; empty when it does not scan.
    static std::u16string DmiDateToWmi(const QString &dmiDate);
};

} // namespace Wmi
