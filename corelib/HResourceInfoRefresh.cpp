/*
 * Builds the refresh event, either with an empty resource id or the given one.
 */
#include "HResourceInfoRefresh.h"

namespace Lumo {

HResourceInfoRefresh::HResourceInfoRefresh()
    : HBaseCmdType(ResourceInfoRefresh)
{
}

HResourceInfoRefresh::HResourceInfoRefresh(const QString &resourceId)
    : HBaseCmdType(ResourceInfoRefresh)
    , resourceId(resourceId)
{
}

} // namespace Lumo
