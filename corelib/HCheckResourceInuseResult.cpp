/*
 * Builds the answer to an in-use question; one made without values names no file and says not in
 * use.
 */
#include "HCheckResourceInuseResult.h"

namespace Lumo {

HCheckResourceInuseResult::HCheckResourceInuseResult()
    : HBaseCmdType(CheckResourceInuseResult)
    , inUse(false)
{
}

HCheckResourceInuseResult::HCheckResourceInuseResult(const QString &resourceFile, bool inUse)
    : HBaseCmdType(CheckResourceInuseResult)
    , resourceFile(resourceFile)
    , inUse(inUse)
{
}

} // namespace Lumo
