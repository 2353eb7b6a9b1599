#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Host to plug-in: the user cancelled or closed the host's edit window.
class CORELIB_EXPORT HWebOnClose : public HBaseIPCWebType
{
    Q_OBJECT

public:
    HWebOnClose();
};

} // namespace Lumo
