#include "HProgramSave.h"

namespace Lumo {

HProgramSave::HProgramSave()
    : HBaseCmdType(ProgramSave)
{
}

HProgramSave::HProgramSave(const QString &filePath)
    : HBaseCmdType(ProgramSave)
    , filePath(filePath)
{
}

} // namespace Lumo
