#include "HDigitalClockResourceFile.h"

namespace Lumo {

HDigitalClockResourceFile::HDigitalClockResourceFile()
{
    pluginType = QStringLiteral("digitalClock");
    resourceType = pluginType;
}

HDigitalClockResourceFile::HDigitalClockResourceFile(const HDigitalClockResourceFile &other) = default;
HDigitalClockResourceFile::HDigitalClockResourceFile(HDigitalClockResourceFile &&other) = default;
HDigitalClockResourceFile::~HDigitalClockResourceFile() = default;
HDigitalClockResourceFile &HDigitalClockResourceFile::operator=(const HDigitalClockResourceFile &other) = default;
HDigitalClockResourceFile &HDigitalClockResourceFile::operator=(HDigitalClockResourceFile &&other) = default;

IHResourceFileDetailData *HDigitalClockResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
