/*
 * Builds the load command, either with both paths empty or with the given ones.
 */
#include "HProjectLoad.h"

namespace Lumo {

HProjectLoad::HProjectLoad()
    : HBaseCmdType(ProjectLoad)
{
}

HProjectLoad::HProjectLoad(const QString &projectFile, const QString &settingsFile)
    : HBaseCmdType(ProjectLoad)
    , projectFile(projectFile)
    , settingsFile(settingsFile)
{
}

} // namespace Lumo
