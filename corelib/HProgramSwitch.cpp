#include "HProgramSwitch.h"

namespace Lumo {

HProgramSwitch::HProgramSwitch()
    : HBaseCmdType(ProgramSwitch)
{
}

HProgramSwitch::HProgramSwitch(const QString &programId)
    : HBaseCmdType(ProgramSwitch)
    , programId(programId)
{
}

} // namespace Lumo
