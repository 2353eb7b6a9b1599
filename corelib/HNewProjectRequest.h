#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the engine asks the main window to start a new project.
class CORELIB_EXPORT HNewProjectRequest : public HBaseCmdType
{
    Q_OBJECT

public:
    HNewProjectRequest();
};

} // namespace Lumo
