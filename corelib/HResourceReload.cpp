/*
 * Both constructors pass ResourceReload to the base as the command type; the default one leaves
 * both strings empty.
 */
#include "HResourceReload.h"

namespace Lumo {

HResourceReload::HResourceReload()
    : HBaseCmdType(ResourceReload)
{
}

HResourceReload::HResourceReload(const QString &resourceId, const QString &filePath)
    : HBaseCmdType(ResourceReload)
    , resourceId(resourceId)
    , filePath(filePath)
{
}

} // namespace Lumo
