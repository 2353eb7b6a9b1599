#include "HProgramSaveAs.h"

namespace Lumo {

HProgramSaveAs::HProgramSaveAs()
    : HBaseCmdType(ProgramSaveAs)
    , saveFlag(0)
{
}

HProgramSaveAs::HProgramSaveAs(int saveFlag)
    : HBaseCmdType(ProgramSaveAs)
    , saveFlag(saveFlag)
{
}

} // namespace Lumo
