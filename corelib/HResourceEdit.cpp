/*
 * Builds the edit message, either with empty texts or with the given id and path.
 */
#include "HResourceEdit.h"

namespace Lumo {

HResourceEdit::HResourceEdit()
    : HBaseCmdType(ResourceEdit)
{
}

HResourceEdit::HResourceEdit(const QString &resourceId, const QString &filePath)
    : HBaseCmdType(ResourceEdit)
    , resourceId(resourceId)
    , filePath(filePath)
{
}

} // namespace Lumo
