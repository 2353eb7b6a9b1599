/*
 * Builds the command; only the full constructor lets the caller choose the code.
 */
#include "HResourceAdd.h"

namespace Lumo {

HResourceAdd::HResourceAdd()
    : HBaseCmdType(ResourceAdd)
{
}

HResourceAdd::HResourceAdd(const QString &filePath, const HQPoint &point, int code)
    : HBaseCmdType(code)
    , filePath(filePath)
    , point(point)
{
}

} // namespace Lumo
