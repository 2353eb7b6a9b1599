/*
 * Builds the outcome event; a default-made one reports failure until `success` is set or read from
 * JSON.
 */
#include "HResourceAddRemoveResult.h"

namespace Lumo {

HResourceAddRemoveResult::HResourceAddRemoveResult()
    : HBaseCmdType(ResourceAddRemoveResult)
    , success(false)
{
}

HResourceAddRemoveResult::HResourceAddRemoveResult(const QString &filePath, bool success)
    : HBaseCmdType(ResourceAddRemoveResult)
    , filePath(filePath)
    , success(success)
{
}

} // namespace Lumo
