#include "HNextPreProgram.h"

namespace Lumo {

HNextPreProgram::HNextPreProgram()
    : HBaseCmdType(NextPreProgram)
    , next(true)
{
}

HNextPreProgram::HNextPreProgram(bool next)
    : HBaseCmdType(NextPreProgram)
    , next(next)
{
}

} // namespace Lumo
