#include "HProgramSaveResult.h"

namespace Lumo {

HProgramSaveResult::HProgramSaveResult()
    : HBaseCmdType(ProgramSaveResult)
    , success(false)
{
}

HProgramSaveResult::HProgramSaveResult(const QString &filePath, bool success)
    : HBaseCmdType(ProgramSaveResult)
    , filePath(filePath)
    , success(success)
{
}

} // namespace Lumo
