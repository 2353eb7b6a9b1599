#include "HProgramRename.h"

namespace Lumo {

HProgramRename::HProgramRename()
    : HBaseCmdType(ProgramRename)
{
}

HProgramRename::HProgramRename(const QString &programId, const QString &programName)
    : HBaseCmdType(ProgramRename)
    , programId(programId)
    , programName(programName)
{
}

} // namespace Lumo
