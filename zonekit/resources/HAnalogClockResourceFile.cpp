#include "HAnalogClockResourceFile.h"

namespace Lumo {

HAnalogClockResourceFile::HAnalogClockResourceFile()
{
    pluginType = QStringLiteral("AnalogClock");
    resourceType = pluginType;
}

HAnalogClockResourceFile::HAnalogClockResourceFile(const HAnalogClockResourceFile &other) = default;
HAnalogClockResourceFile::HAnalogClockResourceFile(HAnalogClockResourceFile &&other) = default;
HAnalogClockResourceFile::~HAnalogClockResourceFile() = default;
HAnalogClockResourceFile &HAnalogClockResourceFile::operator=(const HAnalogClockResourceFile &other) = default;
HAnalogClockResourceFile &HAnalogClockResourceFile::operator=(HAnalogClockResourceFile &&other) = default;

IHResourceFileDetailData *HAnalogClockResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
