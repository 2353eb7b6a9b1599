#include "HD3DCountAreaUnit.h"

#include "resources/HCountResourceFile.h"

namespace Lumo {

HD3DCountAreaUnit::HD3DCountAreaUnit(int areaId, const char *lmprPath)
    : HGeneratedAreaUnit(areaId, lmprPath, new HCountResourceFile)
{
}

bool HD3DCountAreaUnit::Initializing()
{
    HCreateImgCountDialog *bound = ConnectedGenerator();
    bound->Init(getIHResourceFile(), false);
    bound->TimerSecondChanged();
    return true;
}

void HD3DCountAreaUnit::TimerSecondChanging()
{
    if (generator)
        generator->TimerSecondChanged();
}

} // namespace Lumo
