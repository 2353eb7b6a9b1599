#include "HProgramLoad.h"

namespace Lumo {

HProgramLoad::HProgramLoad()
    : HBaseCmdType(ProgramLoad)
{
}

HProgramLoad::HProgramLoad(const QString &programId, const QString &programName, const QString &filePath)
    : HBaseCmdType(ProgramLoad)
    , programId(programId)
    , programName(programName)
    , filePath(filePath)
{
}

} // namespace Lumo
