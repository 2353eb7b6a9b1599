#include "HD3DWeatherAreaUnit.h"

#include "resources/HWeatherResourceFile.h"

namespace Lumo {

HD3DWeatherAreaUnit::HD3DWeatherAreaUnit(int areaId, const char *lmprPath)
    : HGeneratedAreaUnit(areaId, lmprPath, new HWeatherResourceFile)
{
}

bool HD3DWeatherAreaUnit::Initializing()
{
    ConnectedGenerator()->Init(getIHResourceFile(), false);
    return true;
}

} // namespace Lumo
