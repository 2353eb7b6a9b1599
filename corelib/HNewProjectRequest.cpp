#include "HNewProjectRequest.h"

namespace Lumo {

HNewProjectRequest::HNewProjectRequest()
    : HBaseCmdType(NewProjectRequest)
{
}

} // namespace Lumo
