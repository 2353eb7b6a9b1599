/*
 * Passes the ProjectInfoChanged code to the base class and carries no data.
 */
#include "HProjectInfoChanged.h"

namespace Lumo {

HProjectInfoChanged::HProjectInfoChanged()
    : HBaseCmdType(ProjectInfoChanged)
{
}

} // namespace Lumo
