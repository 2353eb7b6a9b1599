/*
 * Builds the locate event, either with an empty path or the given one.
 */
#include "HResourceLocate.h"

namespace Lumo {

HResourceLocate::HResourceLocate()
    : HBaseCmdType(ResourceLocate)
{
}

HResourceLocate::HResourceLocate(const QString &filePath)
    : HBaseCmdType(ResourceLocate)
    , filePath(filePath)
{
}

} // namespace Lumo
