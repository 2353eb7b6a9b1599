#include "HNewPlanCreated.h"

namespace Lumo {

HNewPlanCreated::HNewPlanCreated()
    : HBaseCmdType(NewPlanCreated)
{
}

} // namespace Lumo
