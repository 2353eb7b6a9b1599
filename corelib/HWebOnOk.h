#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Host to plug-in: the user confirmed the host's edit window.
class CORELIB_EXPORT HWebOnOk : public HBaseIPCWebType
{
    Q_OBJECT

public:
    HWebOnOk();
};

} // namespace Lumo
