/*
 * Builds the dropped-file event; both constructors pass DropFileCmd to the base as its type.
 */
#include "HDropFileCmd.h"

namespace Lumo {

HDropFileCmd::HDropFileCmd()
    : HBaseCmdType(DropFileCmd)
{
}

HDropFileCmd::HDropFileCmd(const HQPoint &point, const QString &filePath)
    : HBaseCmdType(DropFileCmd)
    , point(point)
    , filePath(filePath)
{
}

} // namespace Lumo
