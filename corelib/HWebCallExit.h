#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Plug-in to host: the host process ends at once; carries nothing.
class CORELIB_EXPORT HWebCallExit : public HBaseIPCWebType
{
    Q_OBJECT

public:
    HWebCallExit();
};

} // namespace Lumo
