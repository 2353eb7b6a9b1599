/*
 * Builds the refresh message; the default form leaves the id, path and source type as empty
 * strings.
 */
#include "HResourceRefresh.h"

namespace Lumo {

HResourceRefresh::HResourceRefresh()
    : HBaseCmdType(ResourceRefresh)
{
}

HResourceRefresh::HResourceRefresh(const QString &resourceId, const QString &filePath, const QString &sourceType)
    : HBaseCmdType(ResourceRefresh)
    , resourceId(resourceId)
    , filePath(filePath)
    , sourceType(sourceType)
{
}

} // namespace Lumo
