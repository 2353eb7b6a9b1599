#include "HPlanInfoChanged.h"

namespace Lumo {

HPlanInfoChanged::HPlanInfoChanged()
    : HBaseCmdType(PlanInfoChanged)
{
}

} // namespace Lumo
