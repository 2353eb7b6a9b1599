#include "HCountResourceFile.h"

namespace Lumo {

HCountResourceFile::HCountResourceFile()
{
    pluginType = QStringLiteral("count");
    resourceType = pluginType;
}

HCountResourceFile::HCountResourceFile(const HCountResourceFile &other) = default;
HCountResourceFile::HCountResourceFile(HCountResourceFile &&other) = default;
HCountResourceFile::~HCountResourceFile() = default;
HCountResourceFile &HCountResourceFile::operator=(const HCountResourceFile &other) = default;
HCountResourceFile &HCountResourceFile::operator=(HCountResourceFile &&other) = default;

IHResourceFileDetailData *HCountResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
