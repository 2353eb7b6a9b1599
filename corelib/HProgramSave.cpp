#include "HProgramSave.h"

namespace Lumo {

HProgramSave::HProgramSave()
    : HBaseCmdType(ProgramSave)
{
}

HProgramSave::HProgramSave(const QString &filePath, const QString &programId, const QString &programName)
    : HBaseCmdType(ProgramSave)
    , filePath(filePath)
    , programId(programId)
    , programName(programName)
{
}

} // namespace Lumo
